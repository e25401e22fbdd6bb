#pragma once

#include <vector>

#include "fight/framework/base_entity.h"
#include "fight/framework/records/records_fwd.h"

namespace tavro {

/// A running camera script. It gives the view each of its commands on time, then removes itself.
class CameraEntity final : public BaseEntity {
public:
    void DoAwake() override;
    void DoStart() override;
    void DoUpdate(LFloat deltaTime) override;
    void DoDestroy() override;
    void ListState(StateFields& fields) const override;

    int32_t CameraId = 0;  ///< Set by the camera system before the start.
    const CameraInfo* Info = nullptr;

private:
    static constexpr int32_t Fired = -1;

    void CheckEvent(LFloat deltaTime);
    void FireEvent(const CameraEventInfo& event);

    std::vector<int32_t> m_ActiveDelayList;  ///< Per event: the milliseconds waited so far, or `Fired`.
    std::vector<int32_t> m_DurationList;     ///< Per event: 0. Only the state dump shows it.
};

}  // namespace tavro
