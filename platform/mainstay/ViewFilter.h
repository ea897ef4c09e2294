// Which kinds of things a view shows. What is hidden can be neither picked nor snapped to.
#pragma once

namespace OrvelSystem {

class ViewFilter
{
public:
    enum Kind : unsigned {
        OtherSizes = 1,
        SewLines = 2,
        InternalLines = 4,
        Texts = 8,
        FrameSets = 16,
        /// The pattern is shown for measuring only: dragging moves nothing.
        Locked = 32,
    };

    bool isVisible(unsigned kind) const { return (m_visible & kind) != 0; }
    void setVisible(unsigned kind, bool visible) { m_visible = visible ? m_visible | kind : m_visible & ~kind; }

private:
    unsigned m_visible = OtherSizes | SewLines | InternalLines | Texts | FrameSets;
};

} // namespace OrvelSystem
