// The one reader of JSON text. It keeps nothing of the text but the string or number it is reading and one counter for
// each open object or array, so a reader's memory follows what it builds, and a refusal names the place and the fault
// in one short line.

#include "core/json_parser.h"

#include <charconv>
#include <cmath>

#include "core/error.h"

namespace tavro {
namespace {

/// What the text holds at `at`, for a refusal.
std::string Describe(std::string_view text, size_t at) {
    if (at >= text.size()) return "the end of the text";
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte >= 0x7F) return Format("the byte 0x{0:02X}", byte);
    return Format("'{0}'", text[at]);
}

/// A piece of the text as it stands, cut short if long.
std::string Quote(std::string_view piece) { return Format("'{0}'", Shortened(piece)); }

bool IsDigit(char letter) { return letter >= '0' && letter <= '9'; }

/// Whether a number whose value lies outside what a double holds is too small rather than too large: its first
/// significant digit stands after the point, once its exponent is applied.
bool IsTooSmall(std::string_view number) {
    const size_t exponentAt = number.find_first_of("eE");
    const std::string_view digits = number.substr(0, exponentAt);
    // The place of the first significant digit: 1 for the units, 0 for the tenths, -1 for the hundredths.
    int64_t place = 0;
    const size_t point = std::min(digits.find('.'), digits.size());
    const size_t first = digits.find_first_of("123456789");
    if (first == std::string_view::npos) return true;
    place = first < point ? static_cast<int64_t>(point - first) : -static_cast<int64_t>(first - point - 1);
    if (exponentAt == std::string_view::npos) return place <= 0;
    std::string_view exponent = number.substr(exponentAt + 1);
    const bool isNegative = exponent.starts_with('-');
    if (isNegative || exponent.starts_with('+')) exponent.remove_prefix(1);
    // Far beyond any double either way: the sign alone tells.
    if (exponent.size() > 9) return isNegative;
    int64_t power = 0;
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), power);
    return place + (isNegative ? -power : power) <= 0;
}

int HexValue(char letter) {
    if (IsDigit(letter)) return letter - '0';
    if (letter >= 'a' && letter <= 'f') return letter - 'a' + 10;
    if (letter >= 'A' && letter <= 'F') return letter - 'A' + 10;
    return -1;
}

void AppendUtf8(std::string& text, uint32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

/// Reads one value by recursive descent, passing each token to the sink as soon as it is whole.
class Parser {
public:
    Parser(std::string_view text, JsonSink& sink) : m_Text(text), m_Sink(sink) {}

    size_t Parse(bool mayHoldMore) {
        if (m_Text.starts_with("\xEF\xBB\xBF")) m_At = 3;  // A byte-order mark, which some editors write.
        SkipBlanks();
        Value(0);
        if (mayHoldMore) return m_At;
        SkipBlanks();
        if (m_At != m_Text.size()) Fail("expected the end of the text, found {0}", Describe(m_Text, m_At));
        return m_At;
    }

private:
    /// "line L, column C" of the byte at `at`, counted in bytes from 1.
    std::string Where(size_t at) const {
        size_t line = 1;
        size_t lineStart = 0;
        for (size_t i = 0; i < at; ++i) {
            if (m_Text[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        return Format("line {0}, column {1}", line, at - lineStart + 1);
    }

    template <class... Args>
    [[noreturn]] void FailAt(size_t at, FormatString<Args...> format, const Args&... args) const {
        throw DataError("malformed JSON at {0}: {1}", Where(at), Format(format, args...));
    }

    template <class... Args>
    [[noreturn]] void Fail(FormatString<Args...> format, const Args&... args) const {
        FailAt(m_At, format, args...);
    }

    bool AtEnd() const { return m_At == m_Text.size(); }
    char Peek() const { return AtEnd() ? '\0' : m_Text[m_At]; }

    void SkipBlanks() {
        while (!AtEnd()) {
            const char letter = m_Text[m_At];
            if (letter != ' ' && letter != '\n' && letter != '\r' && letter != '\t') return;
            ++m_At;
        }
    }

    /// Takes `letter` if it comes next after any blanks.
    bool Takes(char letter) {
        SkipBlanks();
        if (Peek() != letter) return false;
        ++m_At;
        return true;
    }

    /// Takes `letter` after any blanks, or refuses the text as `expected`.
    void Expect(char letter, std::string_view expected) {
        if (!Takes(letter)) Fail("expected {0}, found {1}", expected, Describe(m_Text, m_At));
    }

    void Value(size_t depth) {
        switch (Peek()) {
            case '{': return Object(depth);
            case '[': return Array(depth);
            case '"': return m_Sink.String(ReadString());
            case 't': Literal("true"); return m_Sink.Bool(true);
            case 'f': Literal("false"); return m_Sink.Bool(false);
            case 'n': Literal("null"); return m_Sink.Null();
            default:
                if (Peek() == '-' || IsDigit(Peek())) return Number();
                Fail("expected a value, found {0}", Describe(m_Text, m_At));
        }
    }

    void Enter(size_t depth) const {
        if (depth == MaxJsonDepth)
            throw DataError("JSON is nested more than {0} deep at {1}", MaxJsonDepth, Where(m_At));
    }

    void Object(size_t depth) {
        Enter(depth);
        ++m_At;
        m_Sink.BeginObject();
        if (Takes('}')) return m_Sink.EndObject();
        for (size_t keys = 1;; ++keys) {
            SkipBlanks();
            if (Peek() != '"') Fail("expected a key, found {0}", Describe(m_Text, m_At));
            const size_t keyAt = m_At;
            std::string& key = ReadString();
            if (keys > MaxKeysInJsonObject)
                throw DataError("a JSON object has more than {0} keys, at {1}", MaxKeysInJsonObject, Where(keyAt));
            m_Sink.Key(key);
            Expect(':', "':' after a key");
            SkipBlanks();
            Value(depth + 1);
            if (Takes('}')) return m_Sink.EndObject();
            Expect(',', "',' or '}' after a value in an object");
        }
    }

    void Array(size_t depth) {
        Enter(depth);
        ++m_At;
        m_Sink.BeginArray();
        if (Takes(']')) return m_Sink.EndArray();
        while (true) {
            SkipBlanks();
            Value(depth + 1);
            if (Takes(']')) return m_Sink.EndArray();
            Expect(',', "',' or ']' after a value in a list");
        }
    }

    void Literal(std::string_view word) {
        if (m_Text.substr(m_At, word.size()) != word) {
            size_t end = m_At;
            while (end < m_Text.size() && end - m_At < word.size() && m_Text[end] >= 'a' && m_Text[end] <= 'z') ++end;
            Fail("expected a value, found {0}", Quote(m_Text.substr(m_At, std::max<size_t>(end - m_At, 1))));
        }
        m_At += word.size();
    }

    /// The digits from here on, however many; refuses the text if there is none.
    void Digits() {
        if (!IsDigit(Peek())) Fail("expected a digit, found {0}", Describe(m_Text, m_At));
        while (IsDigit(Peek())) ++m_At;
    }

    void Number() {
        const size_t start = m_At;
        const bool negative = Peek() == '-';
        if (negative) ++m_At;
        if (Peek() == '0') {
            ++m_At;
        } else {
            Digits();
        }
        bool whole = true;
        if (Peek() == '.') {
            ++m_At;
            Digits();
            whole = false;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++m_At;
            if (Peek() == '+' || Peek() == '-') ++m_At;
            Digits();
            whole = false;
        }
        const std::string_view number = m_Text.substr(start, m_At - start);
        if (whole && Integer(number.substr(negative ? 1 : 0), negative)) return;

        // A fraction, an exponent, or an integer too large for 64 bits. Written with a point, whatever the locale.
        double value = 0;
        const auto [end, fault] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (fault == std::errc::result_out_of_range) {
            // Too small a number is 0, as it would be written; too large has no value.
            if (!IsTooSmall(number)) FailAt(start, "the number {0} is out of range", Quote(number));
            value = negative ? -0.0 : 0.0;
        } else if (fault != std::errc() || end != number.data() + number.size()) {
            FailAt(start, "the number {0} cannot be read", Quote(number));
        }
        m_Sink.Float(value);
    }

    /// Passes on an integer that fits 64 bits, signed if negative; answers false if it does not fit.
    bool Integer(std::string_view digits, bool negative) {
        constexpr uint64_t Largest = UINT64_MAX;
        uint64_t value = 0;
        for (const char digit : digits) {
            const auto add = static_cast<uint64_t>(digit - '0');
            if (value > (Largest - add) / 10) return false;
            value = value * 10 + add;
        }
        if (!negative) {
            m_Sink.Unsigned(value);
        } else if (value <= uint64_t{1} << 63) {
            m_Sink.Integer(static_cast<int64_t>(0 - value));
        } else {
            return false;
        }
        return true;
    }

    /// The string that starts here, without its quotes, with its escapes undone and its UTF-8 checked.
    std::string& ReadString() {
        m_String.clear();
        ++m_At;
        while (true) {
            const size_t run = m_At;
            while (!AtEnd()) {
                const auto byte = static_cast<unsigned char>(m_Text[m_At]);
                if (byte == '"' || byte == '\\' || byte < 0x20 || byte >= 0x80) break;
                ++m_At;
            }
            m_String.append(m_Text.substr(run, m_At - run));
            if (AtEnd()) Fail("the text ends inside a string");
            const auto byte = static_cast<unsigned char>(m_Text[m_At]);
            if (byte == '"') {
                ++m_At;
                return m_String;
            }
            if (byte == '\\') {
                Escape();
            } else if (byte < 0x20) {
                Fail("{0} stands in a string, where it must be written as an escape", Describe(m_Text, m_At));
            } else {
                Utf8Sequence();
            }
        }
    }

    void Escape() {
        ++m_At;
        const char letter = Peek();
        if (AtEnd()) Fail("the text ends inside a string");
        ++m_At;
        switch (letter) {
            case '"': m_String += '"'; return;
            case '\\': m_String += '\\'; return;
            case '/': m_String += '/'; return;
            case 'b': m_String += '\b'; return;
            case 'f': m_String += '\f'; return;
            case 'n': m_String += '\n'; return;
            case 'r': m_String += '\r'; return;
            case 't': m_String += '\t'; return;
            case 'u': return AppendUtf8(m_String, CodePoint());
            default: FailAt(m_At - 1, "'\\{0}' is no escape", letter);
        }
    }

    /// The code point of a \u escape, whose "\u" has been read, with the second half of a surrogate pair.
    uint32_t CodePoint() {
        const size_t start = m_At - 2;
        const uint32_t first = FourHexDigits();
        if (first >= 0xDC00 && first <= 0xDFFF)
            FailAt(start, "the escape {0} is the second half of a surrogate pair without the first",
                   Quote(m_Text.substr(start, 6)));
        if (first < 0xD800 || first > 0xDBFF) return first;
        uint32_t second = 0;
        if (m_Text.substr(m_At, 2) == "\\u") {
            m_At += 2;
            second = FourHexDigits();
        }
        if (second < 0xDC00 || second > 0xDFFF) {
            FailAt(start, "the escape {0} is the first half of a surrogate pair without the second",
                   Quote(m_Text.substr(start, 6)));
        }
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    }

    uint32_t FourHexDigits() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexValue(Peek());
            if (digit < 0) Fail("expected a hexadecimal digit of a \\u escape, found {0}", Describe(m_Text, m_At));
            value = value * 16 + static_cast<uint32_t>(digit);
            ++m_At;
        }
        return value;
    }

    /// Copies one character of two to four bytes, if they are well-formed UTF-8.
    void Utf8Sequence() {
        const auto at = [&](size_t i) {
            return m_At + i < m_Text.size() ? static_cast<unsigned char>(m_Text[m_At + i]) : 0;
        };
        const unsigned char lead = at(0);
        // The least and the most that the second byte may be; the bytes after it lie in 0x80-0xBF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        size_t length = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;  // No surrogates.
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;  // Nothing past U+10FFFF.
        }
        bool valid = length > 0 && at(1) >= low && at(1) <= high;
        for (size_t i = 2; valid && i < length; ++i) valid = at(i) >= 0x80 && at(i) <= 0xBF;
        if (!valid) Fail("a string holds bytes that are not UTF-8, from {0}", Describe(m_Text, m_At));
        m_String.append(m_Text.substr(m_At, length));
        m_At += length;
    }

    std::string_view m_Text;
    JsonSink& m_Sink;
    size_t m_At = 0;
    std::string m_String;  ///< The string or key being read; the sink may take it.
};

}  // namespace

size_t ParseJsonTokens(std::string_view text, JsonSink& sink, bool mayHoldMore) {
    return Parser(text, sink).Parse(mayHoldMore);
}

std::string Shortened(std::string_view shown) {
    if (shown.size() <= MaxQuotedBytes) return std::string(shown);
    // Not within a character of UTF-8.
    size_t cut = MaxQuotedBytes;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
    return Format("{0}... ({1} bytes)", shown.substr(0, cut), shown.size());
}

}  // namespace tavro
