#include "race/AwardBox.h"

#include <cstdio>

#include "platform/core/Object.h"
#include "platform/render/Animator.h"
#include "platform/ui/Text.h"

namespace kelkka {

void AwardBox::ShowAward(int coins, const std::string& caption) {
    if (box) box->SetActive(true);
    SetAnimating(true);
    if (platform::Text* text = label) {
        // Built in place: awards fire every frame of a wheelie, and the label keeps its storage.
        char amount[16];
        std::snprintf(amount, sizeof amount, "%d ", coins);
        text->text.assign(amount);
        text->text.append(caption);
    }
}

void AwardBox::SetAnimating(bool on) {
    if (animator) animator->SetBool("Award", on);
}

void AwardBox::Hide() {
    if (box) box->SetActive(false);
}

const AwardRule& RuleOf(AwardKind kind) {
    static constexpr std::array<AwardRule, kAwardKinds> rules = {{
        {0, 0.0f, 0.0f, false},     // the general box pays nothing itself
        {10, 0.2f, 0.2f, true},     // wheelie
        {10, 1.0f, 1.0f, true},     // air
        {2000, 1.0f, 1.0f, false},  // back flip
        {5000, 1.0f, 1.0f, false},  // front flip
    }};
    return rules[static_cast<int>(kind)];
}

bool AwardFires(AwardKind kind, bool trick, bool released, bool finished, bool paused) {
    if (kind == AwardKind::Coin || !trick || finished) return false;
    return !RuleOf(kind).heldTrick || (!released && !paused);
}

platform::Routine HideAward(AwardBox box, float first, float second) {
    co_await platform::WaitForSeconds{first};
    box.SetAnimating(false);
    co_await platform::WaitForSeconds{second};
    box.Hide();
}

}  // namespace kelkka
