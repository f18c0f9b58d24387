#pragma once
// The interface of the lesson page's elements that follow the page's size.

/// An element of a lesson page whose fonts and margins are fractions of the page's size.
class PageSized {
public:
    virtual ~PageSized() = default;
    /// W and H: the page's width and height.
    virtual void setPageSize(double W, double H) = 0;
};
