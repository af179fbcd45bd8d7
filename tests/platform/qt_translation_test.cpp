#include "platform/qt_translation.h"

#include "core/text/language_index.h"
#include "qt_test_app.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace kiln {
namespace {

// The Yes of the program's questions, as Qt's message box labels it.
QString Yes() {
    return QCoreApplication::translate("QPlatformTheme", "&Yes");
}

TEST(ToolkitLanguage, QtsOwnButtonsFollowTheInterfaceLanguage) {
    TestApp();
    UseToolkitLanguage(kLanguageJapanese);
    const QString japanese = Yes();
    UseToolkitLanguage(kLanguageChinese);
    const QString chinese = Yes();
    UseToolkitLanguage(kLanguageEnglish);
    EXPECT_EQ(Yes(), QStringLiteral("&Yes"));
    EXPECT_TRUE(japanese.contains(QChar(0x306F))) << japanese.toStdString(); // は of はい
    EXPECT_TRUE(chinese.contains(QChar(0x662F))) << chinese.toStdString();   // 是
}

} // namespace
} // namespace kiln
