#pragma once

#include "fight/framework/base_service.h"
#include "math/lvector2.h"

namespace tavro {

/// The fight's only source of chance. Every range includes its minimum and excludes its maximum.
///
/// Draw once per statement: C++ does not order operands or arguments, and the order of draws is part of the fight.
class IRandomService : public virtual IService {
public:
    static constexpr std::string_view ServiceKey = "IRandomService";

    virtual void InitSeed(uint64_t val) = 0;

    virtual uint32_t Next() = 0;
    /// A `max` of 0 sets no limit.
    virtual uint32_t Next(uint32_t max) = 0;
    virtual int32_t Next(int32_t max) = 0;

    /// Equal bounds set no upper limit.
    virtual uint32_t Range(uint32_t min, uint32_t max) = 0;
    /// Gives `min` without a draw when the range holds one value or none.
    virtual int32_t Range(int32_t min, int32_t max) = 0;
    /// Gives `min` without a draw when the bounds are equal.
    virtual LFloat Range(LFloat min, LFloat max) = 0;
    /// From 0 to 0.999.
    virtual LFloat Value() = 0;
    /// A point within `range` of the origin on each axis, x drawn first.
    virtual LVector2 Range(LVector2 range) = 0;

    /// A percentage from 0 to 99.999.
    LFloat Roll() { return Range(LFloat(0), LFloat(100)); }
};

/// A 64-bit linear congruential generator. Recorded fights rely on every draw, modulo bias included.
class RandomService final : public BaseService, public IRandomService {
public:
    std::string_view ClassName() const override { return "RandomService"; }

    void InitSeed(uint64_t val) override { m_RandSeed = val; }
    uint32_t Next() override;
    uint32_t Next(uint32_t max) override;
    int32_t Next(int32_t max) override;
    uint32_t Range(uint32_t min, uint32_t max) override;
    int32_t Range(int32_t min, int32_t max) override;
    LFloat Range(LFloat min, LFloat max) override;
    LFloat Value() override;
    LVector2 Range(LVector2 range) override;

    int32_t GetHash(int32_t& idx) const override;
    void DumpStr(std::string& text, std::string_view prefix) const override;

private:
    uint64_t m_RandSeed = 1;
};

}  // namespace tavro
