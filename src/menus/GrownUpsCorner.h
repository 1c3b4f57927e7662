#pragma once

#include "platform/audio/Audio.h"
#include "platform/render/Picture.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/Array.h"
#include "platform/scene/Behaviour.h"

namespace game {

// The grown-ups' corner of the main menu, behind the grown-ups gate: the
// music switch with the music's volume, the effects' volume, the play-time
// break, starting over (after a second question) and what the game keeps
// and sends. Every setting is saved and applied at once. Its rows are the
// children of Rows, stacked by a RowStack, so a new row is one more child.
// The back key closes what is open in it, innermost first (the main menu
// hands the key over while the corner shows).
class GrownUpsCorner final : public engine::BehaviourOf<GrownUpsCorner> {
public:
    TB_TYPE(GrownUpsCorner)
    static void declare(engine::ClassDecl<GrownUpsCorner>& d);

    engine::ObjectRef Corner;
    engine::ObjectRef Rows;
    // The second question before starting over, and the page of what is kept.
    engine::ObjectRef Confirm;
    engine::ObjectRef Keeps;
    // The steps of each volume, from the softest; lit up to the volume.
    engine::Array<engine::ObjectRef> MusicSteps;
    engine::Array<engine::ObjectRef> SoundSteps;
    // Off, 10, 20 and 30 minutes; the chosen one is lit.
    engine::Array<engine::ObjectRef> BreakChoices;
    engine::ObjectRef MusicSwitch;
    // Says that the new start has been made.
    engine::Ref<engine::TextLabel> StartOverNote;
    engine::Picture stepOn, stepOff, choiceOn, choiceOff, soundon, soundoff;
    // The word on a choice ("Word", its child) when it is the chosen one, and when not.
    engine::Color choiceWordOn = engine::Color::white();
    engine::Color choiceWordOff = engine::Color::white();

    bool showing() const { return Corner && Corner->activeSelf(); }
    // The back key: the page or question that shows, else the corner.
    void back();

    // The fan's grown-ups sign: the gate, and past it the corner.
    void OpenCorner();
    void CloseCorner();
    void MusicOnOff();
    void MusicLouder();
    void MusicSofter();
    void SoundsLouder();
    void SoundsSofter();
    // 1 off, 2 ten minutes, 3 twenty, 4 thirty.
    void PlayBreakChoice(int choice);
    void StartOverAsk();
    void StartOverYes();
    void StartOverNo();
    void KeepsShow();
    void KeepsHide();

    void onDestroy() override;

private:
    void show();
    void holdBreak(bool held);
    void showPage(engine::ObjectRef& page, bool on);
    void stepVolume(engine::SoundKind kind, int by);
    void refresh();
};

}  // namespace game
