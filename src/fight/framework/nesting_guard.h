#pragma once

#include <string_view>

namespace tavro {

/// Put at the top of a function through which content can recurse, such as a skill that triggers itself. It turns
/// endless recursion into an error before the stack runs out.
class NestingGuard {
public:
    /// Shared by all the guards that are open on the thread.
    static constexpr int32_t MaxDepth = 256;

    /// `what` names the nested things in the error, as in "skill casts".
    explicit NestingGuard(std::string_view what) {
        if (m_Depth >= MaxDepth) ThrowTooDeep(what);
        ++m_Depth;
    }
    ~NestingGuard() { --m_Depth; }

    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    [[noreturn]] static void ThrowTooDeep(std::string_view what);

    static inline thread_local int32_t m_Depth = 0;
};

}  // namespace tavro
