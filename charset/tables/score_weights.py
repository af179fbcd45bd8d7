"""How strongly each of 1,691 characters speaks for Japanese text when the charset library
guesses an encoding.

The ranking: a few anchor characters at fixed places (the ideographic space first, the kanji 名
first among the kanji, 熊 last); the rest ordered by how often they occur in the Japanese
message catalogues of a Debian system (86 catalogues, about a million characters), and, for the
characters those never use, by category and then by code (kanji in JIS level-1 reading order,
then symbols, Greek, Cyrillic and the half-width katakana). The order is kept here as data, so
the tables do not depend on what a machine has installed.

The weights: the anchors take the weights given for them; between anchors a weight falls
log-linearly with the rank, so that exactly ranks 1-106 reach 10,000 and ranks 1-634 reach
1,000. One bulge, the same for every stretch between anchors, bends those lines until the
weights add up to 6,146,799; the rounding remainder goes to the ranks just after 名."""

import math

RANKING = (
    "　のーいし。、ますンで：をルはトにイスがせんたる名クッてリフシなラれプきりタさドアデョァ定バロとジレあテブかィ数グサセコ"
    "パ用オエマキメ語使行こみカムらェ表不く指ウ力合ポケ効ュ文示要け字無出列ダ設ベ変う一値失正中ザチモャ時よ作ボ成めだ敗っつ書"
    "ナも込必ォ更ソ対入前実除ズビユ内取式終動読型場存在関明有ニ可最子新・引間置わ了ガ削再号認鍵ワ能生証ペ外え告報大開期配ば形"
    "へヘ続検同化番ネ警上照義情接見どハ後部共得付理換現お長方制ピ限複ミ的以発そ切ぎ全国性目信位含準空び先画下問参算約致所標ゴ"
    "識分索選ホ囲択”者署“保返加始視ツ範覧和演当受解記法別処持じ通度小状追集べゲ自張ノ確態個代利日像圧縮初む起構予求適止単拡"
    "非送回完や計常想意際属項ず応順結色整権元機端移割命異多許区ゥ重他素古待容ちヴ未ヤ暗違果幅進令向点規ギ決ヒ秒詳言境特細序操"
    "次装本体ゼ各互録既連呼例査頭依改島復印題環右件条種足並停末扱族「」左辞線替ヌ側様類直庫刻与統描訳述白符御象知注破翻否組超"
    "展領高優来域壊済帰句密）相継ゾ尾（格釈修量戻強基誤手遅補試過両副拒競挿速備管答二比較係親略旧月州探仮提隔省秘閉英公南諸人"
    "主少延何等築影説承短断味論供浮刷平価安経析層第残北ご詰損押低界固身納功由ヨ反製登去避消却達響倍負渡東余音増棄周造転編民須"
    "宣減今電矢十調似水埋景推般黙絶ょろ混立監禁繰精専突背併毎近差抽評留及業垂物離逆疑段王偽考飾退討害護添透半邦抑々因緒冗真途"
    "落づ隠任年昧面曖げ局桁降事助辺ほ会原昇西遷括挙従循積赤筒封ぐ均径収総廃被放永稼弧候光殊奨跡歴話源到排履路極欠純乗率軽衝伸"
    "独版頼越横貫況週深巻己写然働満曜岐群静防央寄曲紙阻早測辿地累ぬ階角交縦折道伴ぞ｡危険彩弱称図台箱布乱良ひ学系仕質則妥抜米"
    "滅…？山盾障鮮著捗派判脈矛隣宛獲器距厳充診世揃伝筆普露‥‘’→海座肢資社朝望六案溢遠活偶広市衆打匿飛品包鳴１円縁該感緩奇"
    "究工載術即凍訪枠憶荷久急黒剰節帯程土ふ韓教緊傾香思施捨守首青奏担底天搬仏片幕慮湾『』ぁぱ欧岡箇塊技協金遇罫験午三礁占川走"
    "遭太都灯頻福役絡―ざぶぼゆ！２火楽簡観願気紀恐蛍隙健遣孤港雑射斜振尽潜促楕着典投費木洋愛悪易維黄屋温花貨賀滑勧慣丸岩希宮"
    "給京具契券県糊口硬債崎散死軸城植粋政戦掃宅脱誰貼導奈念八汎便忘蒙葉欄緑暦歪梵輳輻ね～％迂映歌課介概覚掛官幹擬休巨狭鏡矩隅"
    "撃穴好攻絞購根撮治寿習将焦畳職神聖昔善捉訂塗届難杯繁舞風蔽捕冒揺律彙閾ぜ，＝＊為遺井茨運雲液閲園援沖嘉家華械絵潟渇勘陥岸"
    "輝犠拠挟玉九栗携敬圏憲献枯湖江紅佐唆採阪埼策四士支児慈滋鹿秋徐彰晶食尻心森尋晴牲声請石籍千蔵村諾但奪坦竹逐兆庁町鳥帝諦填"
    "田奴桃徳涜栃曇縄如播馬媒薄微媛百苗富阜覆焚紛兵枚迷模紋野唯雄梨陸林輪隷蓮兌屏澎･〃ヂｗ緯育員益沿往億夏科河戒且干漢還館企"
    "幾稀議級居銀屈潔血賢故稿貢困些催昨殺刺枝私詞磁赦住巡傷尚招渉焼織触審申迅雛姓盛雪舌礎祖粗捜孫沢託団蓄昼帳釣摘撤冬波敏敷譜"
    "偏母抱飽亡妨又漫妙網門夜遊夕羅裏流厘冷竄饒α〆〇〔〕〈〉《》【】゛゜ゝゞぃぅぇぉぢぴぷぺぽゃゅヽヾヅ．；｀＾￣＿／＼｜［"
    "］｛｝＋－＜＞￥＄￠￡＃＆＠￢０３４５６７８９ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺａｂｃｄｅｆｇｈｉｊｋ"
    "ｌｍｎｏ仝亜唖娃阿哀挨姶逢葵茜穐握渥旭葦芦鯵梓斡姐虻飴絢綾鮎或粟袷庵按闇鞍杏伊偉夷委威尉惟慰椅畏胃萎衣謂医亥郁磯壱逸稲芋"
    "鰯允咽姻飲淫胤蔭院陰韻吋宇烏羽雨卯鵜窺丑碓臼渦嘘唄欝蔚鰻姥厩浦瓜閏噂云荏餌叡営嬰曳栄泳洩瑛盈穎頴衛詠鋭疫駅悦謁榎厭堰奄宴"
    "怨掩炎焔煙燕猿艶苑薗鉛鴛塩於汚甥凹奥旺殴翁襖鴬鴎荻臆桶牡乙俺卸恩穏伽佳嫁寡暇架珂禍禾苛茄菓蝦嘩迦霞蚊俄峨我牙臥芽蛾雅餓駕"
    "廻快怪悔恢懐拐魁晦灰皆芥蟹貝凱劾咳崖慨涯碍蓋街鎧骸浬馨蛙垣柿蛎鈎劃嚇廓撹核殻穫赫郭閣革岳額顎笠樫橿梶鰍喝恰葛褐轄鰹叶‐∥"
    "≠≦≧∞∴′″○●◎◇◆□■△▲▽▼※←↑↓∈∋⊆⊇⊂⊃∪∩∧∨⇒⇔∀∃∠⊥⌒∂∇≡≒≪≫√∽∝∵∫∬‰†‡◯─ΑΒΓΔ"
    "ΕΖΗΘΙΚΛΜАа｢｣､ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔ"
    "ﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ熊"
)

TOTAL = 6_146_799

# (rank, weight) of the characters whose weights are fixed, and of the two rank thresholds.
ANCHORS = [(1, 395_578), (2, 150_324), (3, 122_124), (4, 109_859), (5, 102_815), (6, 91_442),
           (7, 84_908), (12, 62_256), (25, 35_408), (106, 10_000), (634, 1_000), (700, 720),
           (1691, 100)]


def curve(bulge):
    weights = {}
    for (r0, w0), (r1, w1) in zip(ANCHORS, ANCHORS[1:]):
        for r in range(r0, r1 + 1):
            t = (r - r0) / (r1 - r0)
            log_w = (1 - t) * math.log(w0) + t * math.log(w1) + bulge * math.sin(math.pi * t)
            weights[r] = round(math.exp(log_w))
    return [weights[r] for r in range(1, len(RANKING) + 1)]


def weights():
    """The weight of each character, by code point."""
    assert len(RANKING) == 1691 and len(set(RANKING)) == 1691
    low, high = 0.0, 1.0
    for _ in range(100):
        middle = (low + high) / 2
        low, high = (middle, high) if sum(curve(middle)) < TOTAL else (low, middle)
    by_rank = curve(low)
    remainder = TOTAL - sum(by_rank)
    assert 0 <= remainder < 20
    for r in range(26, 26 + remainder):
        by_rank[r - 1] += 1
    assert sum(by_rank) == TOTAL
    assert all(a >= b for a, b in zip(by_rank, by_rank[1:]))
    assert sum(w >= 100_000 for w in by_rank) == 5 and sum(w >= 10_000 for w in by_rank) == 106
    assert sum(w >= 1_000 for w in by_rank) == 634 and min(by_rank) == 100
    return {ord(ch): w for ch, w in zip(RANKING, by_rank)}


if __name__ == "__main__":
    w = weights()
    print(len(w), sum(w.values()), w[0x540D], w[0xFF61], w[0x718A])
