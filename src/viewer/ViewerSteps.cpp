#include "viewer/ViewerSteps.h"

#include <array>

namespace murvo {
namespace {

constexpr std::string_view kFaces = "ULFRBD";
constexpr std::array<std::string_view, 6> kSuffixes = {"", "'", "2", "w", "w'", "w2"};

int SuffixesPerFace(int order) {
    if (order == 2 || order == 3) return 3;
    if (order == 4 || order == 5) return 6;
    return 0;
}

bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

int PictureCount(int order) { return 6 * SuffixesPerFace(order); }

std::optional<int> PictureIndex(int order, std::string_view token) {
    const int per = SuffixesPerFace(order);
    if (per == 0 || token.empty()) return std::nullopt;
    const size_t face = kFaces.find(token.front());
    if (face == std::string_view::npos) return std::nullopt;
    const std::string_view rest = token.substr(1);
    for (int s = 0; s < per; ++s)
        if (rest == kSuffixes[s]) return static_cast<int>(face) * per + s;
    return std::nullopt;
}

std::string PictureToken(int order, int index) {
    const int per = SuffixesPerFace(order);
    if (index < 0 || index >= PictureCount(order)) return {};
    return std::string(1, kFaces[index / per]) + std::string(kSuffixes[index % per]);
}

std::optional<int> ViewerOrderFor(PuzzleKind kind) {
    if (IsCubeKind(kind)) return CubeOrder(kind);
    if (kind == PuzzleKind::Jscc) return 3;
    return std::nullopt;
}

std::vector<std::string> ScrambleSteps(std::string_view text) {
    std::vector<std::string> steps;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSeparator(text[i])) ++i;
        const size_t start = i;
        while (i < text.size() && !IsSeparator(text[i])) ++i;
        if (i > start) steps.emplace_back(text.substr(start, i - start));
    }
    // The closing mark of a text ending in " :" is no step.
    if (!steps.empty() && text.ends_with(" :")) steps.pop_back();
    return steps;
}

ViewerSteps::ViewerSteps(int order, std::string_view text)
    : order_(order), moves_(ScrambleSteps(text)), current_(moves_.empty() ? 0 : 1) {}

const std::string& ViewerSteps::Token() const {
    static const std::string kNone;
    return current_ > 0 ? moves_[current_ - 1] : kNone;
}

std::optional<int> ViewerSteps::Picture() const {
    if (current_ == 0) return std::nullopt;
    return PictureIndex(order_, Token());
}

bool ViewerSteps::ShowStep(int n) {
    if (n < 1 || n > Count() || n == current_) return false;
    current_ = n;
    return true;
}

bool ViewerSteps::Apply(StepCommand command) {
    switch (command) {
        case StepCommand::First:
            return ShowStep(1);
        case StepCommand::Previous:
            return ShowStep(current_ - 1);
        case StepCommand::Next:
            return ShowStep(current_ + 1);
        case StepCommand::Last:
            return ShowStep(Count());
    }
    return false;
}

}  // namespace murvo
