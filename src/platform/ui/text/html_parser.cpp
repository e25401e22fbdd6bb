/*
 * Reads HTML in one pass from left to right: at each place it tries a tag, then an entity, and
 * otherwise takes one byte as text. Font tags push onto a stack of formats, whose top goes to new
 * text and pictures. The reader only views the caller's string, which must outlive it.
 */
#include "platform/ui/text/html_parser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <utility>

#include "core/text.h"

namespace tavro {
namespace {

constexpr std::pair<std::string_view, std::string_view> Entities[] = {
    {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&nbsp;", " "},
};

/// The value of `name` in what stands between a tag's angle brackets, quoted or not; empty when it is absent.
std::string_view AttributeOf(std::string_view tag, std::string_view name) {
    // The blank in front keeps a name from matching the tail of a longer one. The search is in
    // lower case, but the value is cut from the tag itself and keeps its case.
    const std::string lead = Format(" {0}=", name);
    const size_t start = ToLower(tag).find(lead);
    if (start == std::string::npos) return {};
    const std::string_view rest = tag.substr(start + lead.size());
    if (!rest.starts_with('"') && !rest.starts_with('\'')) return rest.substr(0, rest.find(' '));
    // In "#ff0000" with its quotes the closing one is at 8, so 7 characters are taken. Without a
    // closing quote, all the rest is.
    return rest.substr(1, rest.find(rest.front(), 1) - 1);
}

class HtmlReader {
public:
    HtmlReader(std::string_view html, const RichFormat& format) : m_Rest(html), m_Formats{format} {}

    std::vector<RichElement> Read() {
        while (!m_Rest.empty()) {
            if (!ReadTag() && !ReadEntity()) AddText(Take(1));
        }
        return std::move(m_Elements);
    }

private:
    std::string_view Take(size_t length) { return std::exchange(m_Rest, m_Rest.substr(length)).substr(0, length); }

    bool ReadTag() {
        if (m_Rest.size() < 3 || m_Rest[0] != '<') return false;
        if (m_Rest[1] != '/' && !std::isalpha(static_cast<unsigned char>(m_Rest[1]))) return false;
        // Stopping at either bracket leaves the first one in "<b <i>" as text and still reads the
        // tag after it.
        const size_t end = m_Rest.find_first_of("<>", 1);
        if (end == std::string_view::npos || m_Rest[end] != '>') return false;
        ApplyTag(Take(end + 1).substr(1, end - 1));
        return true;
    }

    bool ReadEntity() {
        // The result is not read again, so "&amp;lt;" gives the text "&lt;" and no bracket.
        for (const auto& [entity, text] : Entities) {
            if (!m_Rest.starts_with(entity)) continue;
            Take(entity.size());
            AddText(text);
            return true;
        }
        return false;
    }

    void ApplyTag(std::string_view tag) {
        // The search starts at 1 to keep the slash of an end tag in the name, while "br/" still
        // gives "br".
        const std::string name = ToLower(tag.substr(0, tag.find_first_of(" /", 1)));
        if (name == "br") {
            AddText("\n");
        } else if (name == "img") {
            m_Elements.push_back({.ImageUrl = std::string(AttributeOf(tag, "src")), .Format = m_Formats.back()});
        } else if (name == "font") {
            BeginFont(tag);
        } else if (name == "/font" && m_Formats.size() > 1) {
            // The caller's format stays at the bottom, so a surplus end tag does nothing.
            m_Formats.pop_back();
        }
    }

    void BeginFont(std::string_view tag) {
        RichFormat format = m_Formats.back();
        format.Color = ParseColor(AttributeOf(tag, "color")).value_or(format.Color);
        if (const auto size = ParseInt(AttributeOf(tag, "size")); size > 0) format.Size = static_cast<float>(*size);
        // Pushed even if nothing changed, since the end tag pops one either way.
        m_Formats.push_back(format);
    }

    void AddText(std::string_view text) {
        // Bytes join the last run while the format is the same, which also puts characters of
        // several bytes together again.
        if (m_Elements.empty() || m_Elements.back().ImageUrl || m_Elements.back().Format != m_Formats.back()) {
            m_Elements.push_back({.Format = m_Formats.back()});
        }
        m_Elements.back().Text += text;
    }

    std::string_view m_Rest;
    std::vector<RichFormat> m_Formats;
    std::vector<RichElement> m_Elements;
};

}  // namespace

std::vector<RichElement> ParseHtml(std::string_view html, const RichFormat& format) {
    return HtmlReader(html, format).Read();
}

std::string PlainText(const std::vector<RichElement>& elements) {
    std::string text;
    for (const RichElement& element : elements) text += element.Text;
    return text;
}

std::optional<Color> ParseColor(std::string_view text) {
    const bool hasAlpha = text.size() == 9;
    if (!text.starts_with('#') || (text.size() != 7 && !hasAlpha)) return std::nullopt;
    uint32_t rgba = 0;
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data() + 1, end, rgba, 16).ptr != end) return std::nullopt;
    // "#ff8000" becomes 0xff8000ff: red 1, green 128 / 255, blue 0 and alpha 1.
    if (!hasAlpha) rgba = rgba << 8 | 0xFF;
    const auto channel = [rgba](int32_t shift) { return static_cast<float>(rgba >> shift & 0xFF) / 255; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace tavro
