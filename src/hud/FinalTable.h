#pragma once

#include "platform/content/TemplateRef.h"
#include "platform/core/ComponentBase.h"
#include "platform/core/Ref.h"

namespace ruckus {

class CharacterMotor;
class TeamPlayerRowFinal;
class Text;
class Transform;

/// The free-for-all final table: every player's row, most kills first, and the local player's
/// reward, paid in coins and experience once per showing.
class FinalTable : public ComponentBase<FinalTable> {
public:
    /// Seconds the lock panel keeps the buttons from a tap meant for the match.
    static constexpr float LockSeconds = 0.1f;

    Ref<Transform> scrollContent;
    /// A template with a TeamPlayerRowFinal on its root.
    TemplateRef finalTableRowPrefab;
    Ref<Text> totalExpLabel;
    Ref<Text> totalCoinsLabel;
    Ref<GameObject> lockPanel;

    void Show();
    void Hide();
    void OnLoadMenu();
    void OnPlayAgain();

    /// A row of rowTemplate under container, at scale 1; none when the template has no row.
    static TeamPlayerRowFinal* AddRow(const TemplateRef& rowTemplate, Transform& container);
    /// Both labels show the reward.
    static void ShowReward(const Ref<Text>& coinsLabel, const Ref<Text>& expLabel, int coins, int exp);
    /// Shows the table's lock panel and hides it after seconds, when the end-of-match advert is
    /// asked for.
    static void LockFor(Component& table, const Ref<GameObject>& lockPanel, float seconds);
    /// The buttons of the team tables: through the match controller, when there is one.
    static void GoToMainMenu();
    static void PlayAgain();

private:
    void PayLocalPlayer(const CharacterMotor& character, int64_t totalFrags, int players, bool first) const;
};

} // namespace ruckus
