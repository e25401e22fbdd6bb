/*
 * Runs short and very long texts through ParseJsonTokens and checks the tokens it hands to its
 * sink, the offset it gives back, the refusals it throws and the heap it takes. Tokens collects a
 * whole parse in a JsonTrace as lines, so that it can be compared with one string. A refusal
 * arrives as a DataError whose message holds the line and column of the fault. The memory test
 * takes a NoTokens sink, as a trace would itself grow with the text.
 */
#include "core/error.h"
#include "core/json.h"
#include "support/expectations.h"
#include "support/heap_peak.h"
#include "support/json_trace.h"

namespace tavro {
namespace {

std::string Tokens(std::string_view text) {
    JsonTrace trace;
    ParseJsonTokens(text, trace);
    return trace.Lines;
}

// Puts nothing between the pieces: a piece brings its own comma, and the caller adds what must
// follow the last one.
std::string Repeated(std::string_view piece, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i) text.append(piece);
    return text;
}

TEST(JsonParser, GivesEachTokenAsItsKind) {
    const std::pair<std::string_view, std::string> cases[] = {
        {"\xEF\xBB\xBF \t\r\n{ \"a\" : [ true , false , null ] }\n", "{\nkey 1:a\n[\ntrue\nfalse\nnull\n]\n}\n"},
        {"[[],{},[{}]]", "[\n[\n]\n{\n}\n[\n{\n}\n]\n]\n"},
        // Integers are signed only when negative; past 64 bits they are floats, as are fractions and exponents.
        {"[0,-0,7,18446744073709551615,-9223372036854775808]",
         "[\nunsigned 0\nint 0\nunsigned 7\nunsigned 18446744073709551615\nint -9223372036854775808\n]\n"},
        {"[18446744073709551616,-9223372036854775809,1.5,-0.25,1E+2,-0.0,1e-400]",
         "[\nfloat 43f0000000000000\nfloat c3e0000000000000\nfloat 3ff8000000000000\nfloat bfd0000000000000\n"
         "float 4059000000000000\nfloat 8000000000000000\nfloat 0\n]\n"},
        {R"("a\"\\\/\b\f\n\r\t")", "string 9:a\"\\/\b\f\n\r\t\n"},
        {R"(["\u00e9\u20AC","\uD83D\uDE00","\u0000"])",
         "[\nstring 5:\xC3\xA9\xE2\x82\xAC\nstring 4:\xF0\x9F\x98\x80\nstring 1:" + std::string(1, '\0') + "\n]\n"},
        {"\"\xC3\xA9\xED\x9F\xBF\xF4\x8F\xBF\xBF\x7F\"", "string 10:\xC3\xA9\xED\x9F\xBF\xF4\x8F\xBF\xBF\x7F\n"},
    };
    for (const auto& [text, tokens] : cases) EXPECT_EQ(Tokens(text), tokens) << text;
}

TEST(JsonParser, MayStopAtTheEndOfTheFirstValue) {
    JsonTrace trace;
    // The result is the offset just behind the value: the first blank is 0 and "[1]" takes 1 to 3,
    // so 4 is the blank before '{'.
    EXPECT_EQ(ParseJsonTokens(" [1] {x", trace, /*mayHoldMore=*/true), 4u);
    EXPECT_EQ(trace.Lines, "[\nunsigned 1\n]\n");
    EXPECT_ERROR(Tokens(" [1] {x"), DataError, "expected the end of the text, found '{'");
    // Leave for more text after the value does not excuse a value that is itself cut short.
    EXPECT_ERROR(ParseJsonTokens("[1", trace, /*mayHoldMore=*/true), DataError, "malformed JSON");
}

TEST(JsonParser, RefusesMalformedTextAtItsFaultInOneLine) {
    // Lines and columns count from 1, and a line break starts the columns anew. A missing digit is
    // reported where it was expected, but a number out of range, a lone surrogate and broken UTF-8
    // where they begin: "[1e400]" gives column 2, where its 1 stands.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "line 1, column 1: expected a value, found the end of the text"},
        {"[1,]", "line 1, column 4: expected a value, found ']'"},
        {R"({"a":1,})", "line 1, column 8: expected a key, found '}'"},
        {"{\"a\"\n 1}", "line 2, column 2: expected ':' after a key, found '1'"},
        {"[1 2]", "line 1, column 4: expected ',' or ']' after a value in a list, found '2'"},
        {R"({"a":1 "b":2})", "line 1, column 8: expected ',' or '}' after a value in an object, found '\"'"},
        {"1 2", "line 1, column 3: expected the end of the text, found '2'"},
        {std::string_view("1\0", 2), "line 1, column 2: expected the end of the text, found the byte 0x00"},
        {"01", "line 1, column 2: expected the end of the text, found '1'"},
        {"1.", "line 1, column 3: expected a digit, found the end of the text"},
        {"-x", "line 1, column 2: expected a digit, found 'x'"},
        {"[1e+]", "line 1, column 5: expected a digit, found ']'"},
        {"+1", "line 1, column 1: expected a value, found '+'"},
        {".5", "line 1, column 1: expected a value, found '.'"},
        {"[1e400]", "line 1, column 2: the number '1e400' is out of range"},
        {"[tru]", "line 1, column 2: expected a value, found 'tru'"},
        {"// note\n1", "line 1, column 1: expected a value, found '/'"},
        {"\xEF\xBB", "line 1, column 1: expected a value, found the byte 0xEF"},
        {R"("abc)", "line 1, column 5: the text ends inside a string"},
        {"\"a\nb\"", "line 1, column 3: the byte 0x0A stands in a string, where it must be written as an escape"},
        {R"("\q")", R"(line 1, column 3: '\q' is no escape)"},
        {R"("\u12G4")", R"(line 1, column 6: expected a hexadecimal digit of a \u escape, found 'G')"},
        {R"("\uDC00")", R"(line 1, column 2: the escape '\uDC00' is the second half of a surrogate pair)"},
        {R"("\uD800x")", R"(line 1, column 2: the escape '\uD800' is the first half of a surrogate pair)"},
        {R"("\uD800\u0041")", R"(line 1, column 2: the escape '\uD800' is the first half of a surrogate pair)"},
        // Too long, a surrogate, past U+10FFFF, cut short, and a byte that no character starts with.
        {"\"\xC0\x80\"", "line 1, column 2: a string holds bytes that are not UTF-8, from the byte 0xC0"},
        {"\"\xED\xA0\x80\"", "line 1, column 2: a string holds bytes that are not UTF-8, from the byte 0xED"},
        {"\"\xF4\x90\x80\x80\"", "line 1, column 2: a string holds bytes that are not UTF-8, from the byte 0xF4"},
        {"\"a\xE2\x82\"", "line 1, column 3: a string holds bytes that are not UTF-8, from the byte 0xE2"},
        {"\"\x80\"", "line 1, column 2: a string holds bytes that are not UTF-8, from the byte 0x80"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_ERROR(Tokens(text), DataError, std::string("malformed JSON at ").append(message));
    }
}

TEST(JsonParser, QuotesLittleOfALongTextItRefuses) {
    // What stands before the fault is not quoted, however long, nor is a long number more than its start.
    const std::string brackets = "[" + Repeated("{},", 500'000) + "x";
    const std::string number = "[1" + std::string(100'000, '0') + "e999]";
    // The opening bracket is one byte and the 500,000 pieces are three each, so 'x' stands in
    // column 1,500,002. The number has 1 + 100,000 + 4 = 100,005 bytes.
    const std::pair<std::string, std::string> cases[] = {
        {brackets, "malformed JSON at line 1, column 1500002: expected a value, found 'x'"},
        {number,
         "malformed JSON at line 1, column 2: the number '100000000000000000000000... (100005 bytes)' is out "
         "of range"},
    };
    for (const auto& [text, message] : cases) {
        try {
            Tokens(text);
            ADD_FAILURE() << "took " << text.substr(0, 20);
        } catch (const DataError& error) {
            // The message is compared whole, so that anything quoted beyond the expected wording
            // fails the test.
            EXPECT_EQ(error.what(), message);
        }
    }
}

TEST(JsonParser, KeepsNothingOfTheTextButTheTokenItReads) {
    NoTokens sink;
    const std::string brackets = "[" + Repeated("{},[],", 200'000) + "{}]";
    const std::string blanks = "[" + std::string(1'000'000, ' ') + "]";
    // Both texts exist before the measurement starts, which thus counts the parse alone: 1.2 MB of
    // brackets and 1 MB of blanks, each against 1 KiB.
    for (const std::string& text : {brackets, blanks}) {
        EXPECT_LT(PeakBytesOf([&] { ParseJsonTokens(text, sink); }), 1'024u) << text.substr(0, 20);
    }
}

}  // namespace
}  // namespace tavro
