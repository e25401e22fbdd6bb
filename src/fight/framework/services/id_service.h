#pragma once

#include "fight/framework/base_service.h"

namespace tavro {

/// Hands out entity ids: 1, 2, 3 and so on, across all kinds.
class IIdService : public virtual IService {
public:
    static constexpr std::string_view ServiceKey = "IIdService";

    virtual int32_t GenId() = 0;
    virtual void Reset() = 0;
};

/// Hashed and dumped like any service, but outside the life cycle.
class IdService final : public IIdService {
public:
    std::string_view ClassName() const override { return "IdService"; }

    int32_t GenId() override { return m_Id++; }
    void Reset() override { m_Id = FirstId; }

    int32_t GetHash(int32_t& idx) const override;
    void DumpStr(std::string& text, std::string_view prefix) const override;

private:
    static constexpr int32_t FirstId = 1;

    int32_t m_Id = FirstId;
};

}  // namespace tavro
