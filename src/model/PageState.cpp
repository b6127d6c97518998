#include "model/PageState.h"

#include <stdexcept>

namespace murvo {

int KindNumber(PuzzleKind kind) { return static_cast<int>(kind); }

std::optional<PuzzleKind> KindFromNumber(int number) {
    for (PuzzleKind k : kAllKinds)
        if (KindNumber(k) == number) return k;
    return std::nullopt;
}

bool IsCubeKind(PuzzleKind kind) {
    const int n = KindNumber(kind);
    return n >= 2 && n <= 5;
}

int CubeOrder(PuzzleKind kind) { return IsCubeKind(kind) ? KindNumber(kind) : 3; }

TimeForm TimeFormOf(PuzzleKind kind) {
    return (kind == PuzzleKind::Cube4 || kind == PuzzleKind::Cube5) ? TimeForm::Clock
                                                                    : TimeForm::Seconds;
}

std::string NameInfix(PuzzleKind kind) {
    const std::string n = std::to_string(KindNumber(kind));
    return n + "x" + n;
}

std::string LabelPrefix(PuzzleKind kind) { return std::to_string(KindNumber(kind)); }

std::string FileSection(PuzzleKind kind) {
    if (kind == PuzzleKind::Jscc) return "";
    if (kind == PuzzleKind::Fewest) return "FEWEST";
    return NameInfix(kind);
}

std::string TabCaption(PuzzleKind kind) {
    if (kind == PuzzleKind::Jscc) return "JSCC";
    if (kind == PuzzleKind::Fewest) return "Fewest";
    const std::string n = std::to_string(KindNumber(kind));
    return n + "x" + n + "x" + n;
}

int DefaultScrambleLength(PuzzleKind kind) {
    switch (kind) {
        case PuzzleKind::Cube4:
            return 40;
        case PuzzleKind::Cube5:
            return 60;
        default:
            return 25;
    }
}

std::string DefaultTargetClock(PuzzleKind kind) {
    switch (kind) {
        case PuzzleKind::Cube2:
            return "02:00.00";
        case PuzzleKind::Cube4:
            return "04:00.00";
        case PuzzleKind::Cube5:
            return "06:00.00";
        default:
            return "03:00.00";
    }
}

std::string DefaultTargetTime(PuzzleKind kind) {
    switch (kind) {
        case PuzzleKind::Cube3:
            return "180.00";
        case PuzzleKind::Cube2:
            return "120.00";
        case PuzzleKind::Cube4:
        case PuzzleKind::Cube5:
            return DefaultTargetClock(kind);
        default:
            return "";
    }
}

bool ContestScrambleWaiting(const JsccContest& contest, const PuzzlePage& jscc) {
    return !jscc.ScrambleText.empty() && contest.ScrambleIndex >= 0 &&
           contest.ScrambleIndex < static_cast<int>(contest.Scrambles.size());
}

PuzzlePage::PuzzlePage(PuzzleKind kind)
    : Kind(kind),
      Facelets(CubeOrder(kind)),
      ScrambleLength(DefaultScrambleLength(kind)),
      AverageCount(kind == PuzzleKind::Jscc ? 12 : 5),
      TargetTime(DefaultTargetTime(kind)) {}

PageSet::PageSet() {
    for (PuzzleKind k : kAllKinds) pages_.emplace_back(k);
}

PuzzlePage& PageSet::Page(PuzzleKind kind) {
    for (auto& p : pages_)
        if (p.Kind == kind) return p;
    throw std::out_of_range("no such page");
}

const PuzzlePage& PageSet::Page(PuzzleKind kind) const {
    return const_cast<PageSet*>(this)->Page(kind);
}

}  // namespace murvo
