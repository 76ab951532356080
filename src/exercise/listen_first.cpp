// SPDX-FileCopyrightText: 2027 The Zultra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The listening block runs as the session's module until its last example, then hands the
// session to the drill's own module, which has had its start and asks the first question.
#include "exercise/listen_first.h"

#include <cstddef>
#include <string>
#include <vector>

#include "drills/drill_table.h"
#include "exercise/answer_sound.h"
#include "exercise/feedback.h"
#include "exercise/item_drill.h"
#include "exercise/session.h"
#include "platform/window.h"
#include "resources/string_ids.h"
#include "resources/strings.h"
#include "shell/main_layout.h"
#include "shell/shell.h"

namespace exercise {
namespace {

// Plays each item the drill can ask as labelled examples before any question, paced by messages to
// the piano window. Starting fills the block's order; each EXM_NEXT plays the entry at `next` and
// sets a timer, whose EXM_TIMER advances `next` and posts another EXM_NEXT. Once `next` reaches
// the end, the drill's own module replaces this one in the session. That module is kept in the
// block from the start, so clearing the block loses it.
struct Block {
    ModuleHandler drillModule = nullptr;
    std::vector<int> order;  // the items played, indices into the drill file's items
    std::size_t next = 0;
};
Block block;

void listenModule(std::int16_t message, std::int16_t param, std::int16_t refresh);

// The module is copied to the session before the block is cleared, and the switch precedes the
// EXM_NEXT, so that message asks the drill's first question instead of coming back here. An empty
// order gets here on the first EXM_NEXT.
void handOver() {
    tellListening("");
    host.currentModule = block.drillModule;
    block = Block{};
    callModule(EXM_NEXT, 0, 0);
}

void playNext() {
    if (block.next >= block.order.size()) {
        handOver();
        return;
    }
    const int item = block.order[block.next];
    const SoundSteps steps = exampleSound(item);
    const int step = answerStepHundredths(fileDrillNoteDuration());
    soundAnswer(steps, step);
    const std::string label = itemLabel(itemDrill.file->items[static_cast<std::size_t>(item)]);
    // An item's repeats lie side by side in the order, so the remainder counts them: with two
    // repeats, places 0 to 3 give 1, 2, 1, 2.
    const auto time = static_cast<int>(block.next % kListenRepeats) + 1;
    tellListening(shell::formatText(resources::loadString(resources::IDS_LISTEN_FIRST_FMT),
                                    {label, std::to_string(time)}));
    // The wait covers the whole example plus a pause: three steps of 50 wait 150 plus
    // kListenPause.
    const int hundredths = static_cast<int>(steps.size()) * step + kListenPause;
    platform::postMessage(shell::pianoWindow, EXM_SET_TIMER,
                          static_cast<platform::WParam>(hundredths));
}

void listenModule(std::int16_t message, std::int16_t param, std::int16_t refresh) {
    switch (message) {
        case EXM_START:
            block.drillModule = topicModule(host.drill);
            // The drill's module handles the start before its items are read, so the order follows
            // whatever that start leaves in itemDrill.
            if (block.drillModule)
                block.drillModule(message, param, refresh);
            block.order.clear();
            for (int item : itemDrill.items)
                for (int i = 0; i < kListenRepeats; ++i)
                    block.order.push_back(item);
            block.next = 0;
            return;
        case EXM_NEXT:
            playNext();
            return;
        case EXM_TIMER:
            // Only the timer advances the place; playNext leaves it alone.
            ++block.next;
            platform::postMessage(shell::pianoWindow, EXM_NEXT);
            return;
        case EXM_END:
        case EXM_PAINT:
            // The end is passed on before the block is cleared, as clearing drops the handler.
            if (block.drillModule)
                block.drillModule(message, param, refresh);
            if (message == EXM_END)
                block = Block{};
            return;
        default:
            // Nothing is asked yet: keys and answer buttons wait for the questions.
            return;
    }
}

}  // namespace

void startListeningFirst(int drill) {
    // The range test comes first because the later ones look the drill up by index. Melody drills
    // have no example sound to play.
    if (drill < 0 || drill >= drills::drillCount() || drills::isClassic(drill) ||
        drills::drillAt(drill).engine == drills::Engine::Melody ||
        drills::drillAt(drill).engine == drills::Engine::Read) {
        startDrill(drill);
        return;
    }
    startDrill(drill, listenModule);
}

void resetListeningBlock() {
    block = Block{};
}

// Judged by the session's current module alone, so resetting the block does not change the result,
// while handing over does.
bool inListeningBlock() {
    return host.currentModule == listenModule;
}

}  // namespace exercise
