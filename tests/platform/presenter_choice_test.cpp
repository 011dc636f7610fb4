// The order in which presenting paths are tried, driven by fake tries: the
// first path that opens is taken, and its description (or the failure when
// none opens) names why each path before it could not be had. And what the
// window surface's description says of the picture's size, on SDL's dummy
// video driver.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/presenter.h"
#include "tests/platform/sdl_test_support.h"

namespace {

class FakePresenter final : public Presenter {
public:
    explicit FakePresenter(std::string description) { description_ = std::move(description); }
    void present(const uint32_t*, int) override {}
};

// A try that opens when its letter is among the available ones, and leaves
// its letter in the trail either way.
Presenter::Try fakeTry(char letter, const std::string& available, std::string* trail,
                       const char* opened, const char* failure) {
    return [=](std::string* why) -> std::unique_ptr<Presenter> {
        *trail += letter;
        if (available.find(letter) != std::string::npos) {
            return std::make_unique<FakePresenter>(opened);
        }
        *why = failure;
        return nullptr;
    };
}

TEST(PresenterChoice, TakesTheFirstPathThatOpensAndSaysWhyTheOnesBeforeFailed) {
    const struct {
        const char* machine;
        const char* available;  // a: accelerated renderer, w: window surface,
                                // s: software renderer, r: any renderer
        const char* tried;
        const char* description;  // empty: nothing opens
        const char* failure;
    } cases[] = {
        {"accelerated renderer", "awsr", "a", "accelerated", ""},
        {"software GL with a window surface", "wsr", "aw", "surface (renderer is llvmpipe)", ""},
        {"a window surface that is not 32-bit", "sr", "aws",
         "software renderer (renderer is llvmpipe; no window surface)", ""},
        {"software GL without a window surface", "r", "awsr",
         "renderer on llvmpipe, since neither the window surface nor SDL's software renderer "
         "can be had (renderer is llvmpipe; no window surface; no software renderer)",
         ""},
        {"nothing at all", "", "awsr", "",
         "renderer is llvmpipe; no window surface; no software renderer; no renderer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machine);
        std::string trail;
        const Presenter::Tries tries{
            fakeTry('a', c.available, &trail, "accelerated", "renderer is llvmpipe"),
            fakeTry('w', c.available, &trail, "surface", "no window surface"),
            fakeTry('s', c.available, &trail, "software renderer", "no software renderer"),
            fakeTry('r', c.available, &trail, "renderer on llvmpipe", "no renderer")};
        std::string failure;
        const std::unique_ptr<Presenter> chosen = Presenter::choose(tries, &failure);
        EXPECT_EQ(trail, c.tried);
        EXPECT_EQ(chosen ? chosen->description() : "", c.description);
        EXPECT_EQ(failure, c.failure);
    }
}

// The game scales the picture into the window surface itself: up, down or
// not at all, as the window's size asks.
TEST(PresenterChoice, TheWindowSurfaceSaysWhetherThePictureIsScaledUpOrDown) {
    DummyDrivers drivers;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const struct {
        int width, height;
        const char* description;
    } cases[] = {
        {400, 300, "the window surface, the picture scaled down by the game"},
        {640, 480, "the window surface, the picture shown at 1:1 by the game"},
        {1920, 1080, "the window surface, the picture scaled up by the game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        SDL_Window* window = SDL_CreateWindow("DxLib", 0, 0, c.width, c.height, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        std::string failure;
        std::unique_ptr<Presenter> presenter =
            Presenter::openPath(window, Presenter::Path::WindowSurface, false, &failure);
        ASSERT_NE(presenter, nullptr) << failure;
        EXPECT_EQ(presenter->description(), c.description);
        presenter.reset();
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
