#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/text/ubb_parser.h"

namespace tavro {

/// A UBB parser that also turns tags such as "[:5]" or "[:smile]" into pictures of the package "Chat".
class EmojiParser : public UbbParser {
public:
    /// The shared one.
    static EmojiParser& inst();

    void SetEmojiHandlers(const std::vector<int32_t>& ids);
    void SetEmojiHandlers(const std::vector<std::string>& names);
};

}  // namespace tavro
