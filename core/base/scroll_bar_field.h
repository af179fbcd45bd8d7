#pragma once
// A scroll bar as the core drives it, beside the text and choice fields of edit_fields.h. The
// numbers are those of the Windows bar the view logic was laid out for: the range runs from
// minimum to maximum and the thumb covers `page` of it, so the position goes from minimum to
// maximum - page + 1. The window side adapts its own scroll bar widget to this.
namespace kiln {

class CScrollBarField {
public:
    virtual ~CScrollBarField() = default;
    virtual void SetRange(int minimum, int maximum) = 0;
    virtual void SetPageSize(int page) = 0;
    // The steps of a click on an arrow and in the trough.
    virtual void SetSteps(int smallChange, int largeChange) = 0;
    virtual int Position() const = 0;
    virtual void SetPosition(int position) = 0;
    virtual void SetVisible(bool visible) = 0;
    // A disabled bar stays on screen, greyed, and takes no input; its numbers are kept.
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    // The maximum and the page last set, as the core counts them.
    virtual int Maximum() const = 0;
    virtual int PageSize() const = 0;
};

} // namespace kiln
