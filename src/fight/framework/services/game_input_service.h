#pragma once

#include <memory>
#include <vector>

#include "fight/framework/base_service.h"
#include "fight/framework/records/enums/fight_enums.h"
#include "math/lfloat.h"

namespace tavro {

struct PlayerInput;
struct ServerFrame;

/// Gathers the local player's operations between ticks, and deals each tick's inputs out to the players.
class IInputService : public virtual IService {
public:
    static constexpr std::string_view ServiceKey = "IInputService";

    /// A move target (x, y) is packed as y + x * InputRange.
    static constexpr int32_t InputRange = 3000;

    /// Gives each player its input of the frame: the very object, so what an AI player writes to it is recorded.
    virtual void ProcessInput(const ServerFrame& frame) = 0;
    /// Hands over the pending local input, which may be empty, and starts a new one.
    virtual std::shared_ptr<PlayerInput> GetPlayerInput() = 0;
    virtual std::shared_ptr<PlayerInput> GetPlayer2Input() = 0;

    /// Ignored unless the fight is running. For a move, `param` is the packed target.
    virtual void AddInput(OperateType type, LFloat param, bool isAuto) = 0;
    void AddInput(OperateType type, bool isAuto) { AddInput(type, LFloat(0), isAuto); }

    /// In Client mode, the local inputs that carried an operation.
    std::vector<std::shared_ptr<PlayerInput>> InputRecord;
    bool HasInput = false;  ///< An operation was added since the last hand-over.
};

class GameInputService final : public BaseService, public IInputService {
public:
    GameInputService();

    std::string_view ClassName() const override { return "GameInputService"; }

    void ProcessInput(const ServerFrame& frame) override;
    std::shared_ptr<PlayerInput> GetPlayerInput() override;
    std::shared_ptr<PlayerInput> GetPlayer2Input() override;
    void AddInput(OperateType type, LFloat param, bool isAuto) override;
    using IInputService::AddInput;

private:
    std::shared_ptr<PlayerInput> m_CurInput;
    std::shared_ptr<PlayerInput> m_Player2Input;
};

}  // namespace tavro
