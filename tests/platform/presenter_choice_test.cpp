// The order in which presenting paths are tried, driven by fake tries: the
// first path that opens is taken, and its description (or the failure when
// none opens) names why each path before it could not be had.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/presenter.h"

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

}  // namespace
