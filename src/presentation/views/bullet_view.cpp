/*
 * Shows a bullet entity on a pooled copy of its prefab. FindParts collects the copy's parts,
 * OnLink sets them up for the present bullet, and UpdateByData then flies it, stretches it as a
 * laser or lays it over the screen, as its SpecialType says. OnUnlink takes back the speed, the
 * mirroring and the trail, which would otherwise show on the copy's next bullet. The opacity is
 * not taken back: m_Opacity keeps track of it across links.
 */
#include "presentation/views/bullet_view.h"

#include <cmath>
#include <glm/trigonometric.hpp>

#include "app/game_entry.h"
#include "app/screen/camera_component.h"
#include "core/log.h"
#include "fight/entities/bullet_entity.h"
#include "fight/framework/records/bullet_info.h"
#include "fight/framework/services.h"
#include "fight/framework/world_system.h"
#include "math/conversions.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/particle_system.h"
#include "platform/engine/drawing/camera.h"
#include "platform/engine/drawing/mesh.h"
#include "presentation/fight_component.h"
#include "presentation/helpers/buff_view_helper.h"
#include "presentation/views/view_effects.h"

namespace tavro {

const BulletEntity& BulletView::BulletData() const { return static_cast<const BulletEntity&>(*EntityData); }

void BulletView::FindParts() {
    OperableView::FindParts();
    Node& root = GetNode();
    m_Figure = Figure(root.Get<Skeleton>(), root.Name);
    m_Descendants = root.Subtree();
    // Without the root, OnLink's activating loop touches only the nodes below it.
    std::erase(m_Descendants, &root);
    m_Animators = root.GetAllInChildren<Animator>(Search::IncludeInactive);
    m_Trail = root.GetInChildren<Trail>(Search::IncludeInactive);
    m_BuffViewHelper = root.Get<BuffViewHelper>();
    m_Panel = OverheadPanel::Find(root, GeneralState::STATE);
}

void BulletView::OnLink() {
    const BulletEntity& bullet = BulletData();
    m_ArtHeading = bullet.EnemySide() ? 180 : 0;
    m_Parts->SetTurningPart(bullet.Info->RotateTransform);
    if (m_Panel) {
        const BloodBarStyle style = bullet.EntityTeam == EntityTeam::A ? BloodBarStyle::Own : BloodBarStyle::Hostile;
        m_State.emplace(*m_Panel, style, /*showBuff=*/false);
    }

    if (m_BuffViewHelper && bullet.BelongBuff) m_BuffViewHelper->InitHelper(bullet.BelongBuff);
    // The helper's entries too: they all show until the buff has a stack.
    for (Node* descendant : m_Descendants) descendant->SetActive(true);
    GetNode().Scale = ToVector2(bullet.PrefabScale);
    // Remembered so that OnUnlink resets the speed just for copies whose speed was changed.
    m_HasOwnSpeed = bullet.Info->AnimatorSpeed != 1;
    if (m_HasOwnSpeed) SetEffectSpeed(bullet.Info->AnimatorSpeed.ToFloat());
    // Has to follow the loop that activates every descendant, which would override whatever these
    // operations switch off.
    if (bullet.PathInfo) RunChildOperations(bullet.PathInfo->ChildOperateList);
    SetMirrored(bullet.NeedReverse);
    if (m_Figure) StartAnimation();

    // With onShow set, a flying bullet is put straight at its position, not smoothed from where
    // the copy last stood.
    UpdateByData(true, 0);
    ResetParticle();
    ResetBulletAlpha();
}

void BulletView::OnUnlink() {
    OperableView::OnUnlink();
    m_State.reset();
    if (m_HasOwnSpeed) SetEffectSpeed(1);
    if (m_Trail) m_Trail->Clear();
    SetMirrored(false);
    if (m_BuffViewHelper) m_BuffViewHelper->OnHide();
}

void BulletView::SetEffectSpeed(float speed) {
    for (Animator* animator : m_Animators) animator->Speed = speed;
    for (ParticleSystem* particles : m_Particles) particles->Speed = speed;
}

void BulletView::SetMirrored(bool isMirrored) {
    // Mirroring multiplies by -1, so doing it twice would cancel it. The exchange stores the
    // wanted state and goes on only if it differs from the old one, which lets OnUnlink pass false
    // for any copy.
    if (std::exchange(m_IsMirrored, isMirrored) == isMirrored) return;
    for (ParticleSystem* particles : m_Particles) {
        if (!particles->Stretch) continue;
        particles->Owner().Scale.y *= -1;
        particles->ShapeScale.y *= -1;
        particles->ShapeRotation *= -1;
    }
}

void BulletView::StartAnimation() {
    m_Figure.TakeOver(/*mixSeconds=*/0);
    // Unless the path asks for another animation, the figure stays stopped until ChangeAnimation
    // plays one.
    m_Figure.Stop();

    const BulletPathInfo* const path = BulletData().PathInfo;
    if (!path || !path->NeedChangeAnim) return;
    if (!m_Figure.HasAnimation(path->ChangeAnimName)) {
        return Log::Error("查找子弹动画失败 子弹id:{0} 动画名:{1}", BulletData().BulletId, path->ChangeAnimName);
    }
    m_Figure.Play(path->ChangeAnimName);
}

void BulletView::ChangeAnimation(const std::string& animationName, bool loop) {
    m_Figure.Play(animationName, {.Loop = loop});
}

void BulletView::ResetBulletAlpha() {
    // ForceSetSelfBulletAlpha leads here too, so the test for an entity covers a call made while
    // none is linked.
    if (!EntityData || !GameEntry::Fight->IsInRealFight()) return;
    // Any other blur type matches no case and leaves the copy's opacity and layer as they are.
    switch (BulletData().BlurBulletType) {
        case BulletEntity::BlurOwn: return m_Opacity.ApplyOwnSetting(GetNode());
        case BulletEntity::BlurTeam: return m_Opacity.ApplyTeamSetting(GetNode());
    }
}

void BulletView::UpdateByData(bool onShow, float elapseSeconds) {
    switch (BulletData().Info->SpecialType) {
        case SpecialBulletEffect::None: Fly(onShow, elapseSeconds); break;
        case SpecialBulletEffect::LaserEffect: StretchLaser(); break;
        case SpecialBulletEffect::FullScreenEffect: CoverScreen(); break;
    }
    m_Figure.Advance(elapseSeconds);
    if (m_State) UpdatePanel(*m_State);
    // Skipped during OnLink, so the helper's first refresh comes with the next update.
    if (m_BuffViewHelper && !onShow) m_BuffViewHelper->Refresh();
}

void BulletView::Fly(bool onShow, float elapseSeconds) {
    const BulletEntity& bullet = BulletData();
    SmoothTransform(bullet.Transform.Pos, elapseSeconds, onShow);
    // An enemy's bullet heading 180 degrees turns its picture by 0, and one heading 190 by 10.
    m_Parts->Turn(static_cast<float>((bullet.Transform.Deg - m_ArtHeading).ToInt()));
    GetNode().Scale = ToVector2(bullet.PrefabScale);
}

// The bullet is the laser's far end.
void BulletView::StretchLaser() {
    const BulletEntity& bullet = BulletData();
    const BaseEntity* const source = bullet.FollowEntity;
    // While there is an entity to follow, the laser's near end moves along with it; otherwise it
    // stays where the bullet was created.
    const LVector2 origin = source ? source->Transform.Pos + bullet.CreateFollowSkew : bullet.CreatePosition;
    const LVector2 beam = bullet.Transform.Pos - origin;

    Node& root = GetNode();
    root.Position = ToVector2(origin);
    // Only the length is stretched: a beam of 6 with a LaserStartSize of 3 gives a scale of 2, and
    // the thickness stays at 1.
    root.Scale = {(beam.magnitude() / bullet.Info->LaserStartSize).ToFloat(), 1};
    // A beam pointing straight up has an angle of 90 degrees; for an enemy's picture, drawn the
    // other way round, that becomes -90.
    root.Rotation = glm::degrees(std::atan2(beam.y.ToFloat(), beam.x.ToFloat())) - static_cast<float>(m_ArtHeading);
}

void BulletView::CoverScreen() {
    GetNode().Position = GameEntry::Camera->FightCamera->Owner().Position;
    // Growing with the zoom keeps the effect's size on the screen the same while the camera
    // scales.
    GetNode().Scale = Vector2(CameraZoom());
}

void BulletView::UpdatePanel(GeneralState& panel) const {
    const BulletEntity& bullet = BulletData();
    // Only these two types have shield points to display; for the others the panel stays hidden
    // and its bar is not touched.
    const bool canBeWornDown = bullet.BulletType == BulletType::Shield || bullet.BulletType == BulletType::WeakPoint;
    const bool isShown = !World->ViewService->HideBloodBar() && canBeWornDown;
    panel.SetVisible(isShown);
    if (isShown) panel.SetBloodBar(bullet.ShieldMaxHp, bullet.ShieldCurHp, 0);
}

}  // namespace tavro
