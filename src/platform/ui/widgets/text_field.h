#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/text/text_layout.h"
#include "platform/ui/widget.h"

namespace tavro {

/// Words, laid out in the widget's box. They may spill over it.
class TextField : public Widget {
public:
    std::string Text() const override { return m_Text; }
    void SetText(const std::string& text) override { m_Text = text; }

    /// The text as it shows, without its tags.
    std::string ParsedText() const;

    /// Takes on the glyphs, size, colour and stroke of a package's font; an empty address is the plain typeface
    /// again. Raises a DataError for a font that is missing.
    void SetFont(const std::string& url);
    const std::string& FontUrl() const { return m_FontUrl; }

    /// The quads of the text, with glyphs that are sharp at that many pixels to a unit, after `MeshBuilt` has run.
    TextMesh BuildMesh(float pixelsPerUnit = 1) const;

    TextStyle Style;
    TextAlign Align = TextAlign::Start;
    TextAlign VerticalAlign = TextAlign::Start;
    bool Wraps = false;
    bool IsRich = false;  ///< Then UBB and HTML tags in the text take effect.

    /// Raised for each new mesh before it is drawn. A handler may move the vertices, but not add or remove any.
    Signal<TextMesh&> MeshBuilt;

protected:
    void OnDraw(const WidgetPaint& paint) override;
    void OnDispose() override { MeshBuilt.Clear(); }

private:
    std::vector<RichElement> Elements() const;

    std::string m_Text;
    std::string m_FontUrl;
    std::shared_ptr<const UiFont> m_Font;
};

}  // namespace tavro
