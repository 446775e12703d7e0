// What a resolution pass drives besides the board: sounds in order, floating scores (kept for
// the next merge), particles in the skin's colours (every burst on one copy), and the screen
// shake that returns to rest.

#include <gtest/gtest.h>

#include "core/board/BoardGeometry.h"
#include "core/merge/EffectManager.h"
#include "core/merge/ScoreHitManager.h"
#include "core/merge/ShakeManager.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/Text.h"
#include "support/ShooterSceneFixture.h"

namespace core::testing {
namespace {

class MergeEffectsTest : public ShooterSceneTest {
protected:
    // Runs before each test body, so every test begins with a game already in play.
    MergeEffectsTest() { StartPlaying(); }

    std::vector<std::string> Sounds() {
        std::vector<std::string> clips;
        // Casting to a reference throws if the engine runs with another audio backend. Looping
        // clips are left out, so background music does not disturb the counts.
        for (const auto& played : dynamic_cast<engine::SilentAudio&>(engine().audio()).played()) {
            if (!played.loop) {
                clips.push_back(played.clip);
            }
        }
        return clips;
    }
    engine::GameObject& Named(const char* path) { return *engine().Find(path); }
    // Counts active children only. Finished labels stay attached but inactive, so this number can
    // be 0 while ChildCount is still 1.
    static int Shown(const engine::GameObject& parent) {
        int shown = 0;
        for (const auto& child : parent.children()) {
            shown += child->activeSelf() ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(MergeEffectsTest, HitThenMergeSoundsByCascadeLengthThenNoneWhenSoundIsOff) {
    // Sounds played while the game was starting are already in the list; the comparison below
    // begins after them.
    const std::size_t before = Sounds().size();
    play().m_Hit = true;
    // The column 8, 4, 4 merges twice: 4 and 4 make 8, then 8 and 8 make 16. That gives merge1
    // followed by merge2, after the hit requested through m_Hit.
    Resolve({{}, {}, {8, 4, 4}}, 2);
    const std::vector<std::string> clips = Sounds();
    ASSERT_GE(clips.size(), before + 3);
    EXPECT_EQ(std::vector<std::string>(clips.begin() + static_cast<long>(before), clips.end()),
              (std::vector<std::string>{"hit", "merge1", "merge2"}));

    store().AudioState(false);
    const std::size_t muted = Sounds().size();
    // Two equal bricks would merge and sound, so an unchanged count shows the effect of the
    // switch.
    Resolve({{4, 4}}, 0);
    EXPECT_EQ(Sounds().size(), muted);
}

// Follows one merge from its first frame until its effects are gone, then a second one in another
// column, to show that label and particle copy are reused and moved instead of created again.
TEST_F(MergeEffectsTest, FloatingScoreAndParticlesComeAndGo) {
    Place({{16, 16}});
    play().m_LasetSelect = 0;
    play().ChangeState(GameState::Check);
    // Only one frame is run, so the burst is looked at while its particles are still close to the
    // merged cell.
    engine().RunFrame();  // the merge starts: one burst
    engine::GameObject& effects = Named("Canvas/Content/Board/BoardRoot/Bricks/Effects");
    ASSERT_EQ(effects.ChildCount(), 1);
    const auto* particles = effects.Child(0)->GetComponentInChildren<engine::ParticleEmitter>();
    ASSERT_TRUE(particles->isPlaying());
    EXPECT_NEAR(particles->particles().front().position.x, CellPosition(0, 0).x, 20);
    Settle();
    engine::GameObject& labels = Named("Canvas/Content/Board/ScoreHits");
    ASSERT_EQ(Shown(labels), 1);
    // The label shows the value of the merged brick: 16 and 16 make 32.
    EXPECT_EQ(labels.Child(0)->GetComponent<engine::Text>()->text, "+32");
    engine().RunFrames(70);
    EXPECT_EQ(Shown(labels), 0);
    EXPECT_EQ(labels.ChildCount(), 1) << "the label is kept for the next merge";
    EXPECT_FALSE(particles->isPlaying());

    // The next merge, elsewhere: the same label and the same copy, at the merge's place.
    Place({{}, {}, {}, {8, 8}});
    play().m_LasetSelect = 3;
    play().ChangeState(GameState::Check);
    engine().RunFrame();
    // Still one child, so the pointer taken during the first merge refers to the copy that plays
    // now.
    ASSERT_EQ(effects.ChildCount(), 1);
    ASSERT_TRUE(particles->isPlaying());
    EXPECT_NEAR(particles->particles().front().position.x, CellPosition(3, 0).x, 20);
    Settle();
    EXPECT_EQ(labels.ChildCount(), 1);
    EXPECT_EQ(Shown(labels), 1);
    EXPECT_EQ(labels.Child(0)->GetComponent<engine::Text>()->text, "+16");
}

// The position must differ after 2 frames and equal the saved one after 32. The comparison is
// exact, so the shake has to put the saved position back and not merely come close.
TEST_F(MergeEffectsTest, ShakeEndsAtTheRestPosition) {
    ShakeManager& shake = *ShakeManager::Instance(engine());
    const engine::Vec3 rest = shake.m_DefPos;
    shake.DoShake();
    engine().RunFrames(2);
    EXPECT_NE(shake.gameObject().transform.localPosition, rest);
    engine().RunFrames(30);
    EXPECT_EQ(shake.gameObject().transform.localPosition, rest);
}

TEST_F(MergeEffectsTest, ParticleColoursFollowTheSkinTable) {
    EffectManager& effects = *EffectManager::Instance(engine());
    engine::Color notebook2;
    ASSERT_TRUE(engine::ParseHtmlColor("#18a892", notebook2));
    EXPECT_EQ(effects.EffectColor(SkinType::NOTEBOOK, 2), notebook2);
    EXPECT_EQ(effects.EffectColor(SkinType::DAY, 8192), effects.EffectColor(SkinType::NIGHT, 8192));
    // A skin without colours of its own gives white instead of failing.
    EXPECT_EQ(effects.EffectColor(SkinType::unkown, 2), engine::Color::White());

    // 1 and 16384 lie outside the numbers that have an effect. Each is reported in the log, and
    // neither leaves a particle copy on the board.
    effects.PlayEffect({}, 1);
    effects.PlayEffect({}, 16384);
    EXPECT_TRUE(log().Has("EffectManager.PlayEffect error param num 1"));
    EXPECT_TRUE(log().Has("EffectManager.PlayEffect error param num 16384"));
    EXPECT_EQ(Named("Canvas/Content/Board/BoardRoot/Bricks/Effects").ChildCount(), 0);
}

}  // namespace
}  // namespace core::testing
