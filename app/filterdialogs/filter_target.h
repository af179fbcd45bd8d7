#pragma once
// What a filter dialog works on during one run: the active document it was handed and where its
// timings and update bits go. The dialog is kept across runs for the settings artists come back
// to, so every run hands it the document again.
namespace kiln {

class CDocument;
class CStatusSink;

class CFilterTarget {
public:
    CFilterTarget(CDocument& document, CStatusSink& status) : m_document(&document), m_status(&status) {}

    CDocument& Document() const { return *m_document; }
    CStatusSink& Status() const { return *m_status; }

private:
    CDocument* m_document;
    CStatusSink* m_status;
};

} // namespace kiln
