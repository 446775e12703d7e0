#include "ShellFixture.h"
#include "ui/autoplay/ShooterAutoplay.h"
#include <iostream>
namespace {
TEST_F(ShellTest, Debug) {
    int n = 0;
    ui::StartAutoplay(e(), 3, [&](const ui::AutoplayGame& g) { ++n; std::cerr << "game " << g.score << " " << g.shots << "\n"; }, [&] {});
    for (int frame = 0; frame < 300; ++frame) {
        e().RunFrame();
        if (frame % 150 == 0) {
            std::cerr << frame << " state=" << static_cast<int>(play().m_State) << " home=" << Open(panels().m_Home)
                      << " over=" << Open(panels().m_GameOver) << " cont=" << Open(panels().m_Continue)
                      << " ach=" << Open(panels().m_Achievement) << " shots=" << play().Shots()
                      << " content=" << Object("Canvas/Content").activeSelf() << "\n";
            for (auto* panel : {&panels().m_Home, &panels().m_GameOver, &panels().m_Continue, &panels().m_Pause, &panels().m_Achievement, &panels().m_Store, &panels().m_gameOverWatch, &panels().m_Loading}) std::cerr << (panel->Get() ? panel->Get()->Tweener() : -1) << ",";
            auto w = Object("Shell/Flow/Home/Window/Play").WorldPosition(); std::cerr << " play at " << w.x << "," << w.y << "\n";
        }
    }
    for (auto& p : problems) std::cerr << p << "\n";
}
}
