#pragma once

#include <string>

#include "fight/framework/base_system.h"
#include "fight/framework/records/records_fwd.h"

namespace tavro {

/// Makes the scrolling tiles of the level's background, three to a layer, and updates them.
class BackgroundSystem final : public BaseSystem {
public:
    std::string_view ClassName() const override { return "BackgroundSystem"; }
    void DoStart() override;
    void DoUpdate(LFloat deltaTime) override;

    /// Shows or hides a named child in the view of every tile.
    void ActiveChild(const std::string& childName, bool active) const;

private:
    int ChooseBackgroundId() const;
    void CreateLayer(const BgLayerInfo& layer, const std::string& prefabName);
};

}  // namespace tavro
