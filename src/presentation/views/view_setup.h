#pragma once

namespace tavro {

class Engine;
class EntityManager;

/// Gives a run what the views need: their entity groups, their sorting layers and the behaviours that their prefabs may
/// name. Call it once, before any of those prefabs is loaded.
void SetUpViews(Engine& engine, EntityManager& entities);

}  // namespace tavro
