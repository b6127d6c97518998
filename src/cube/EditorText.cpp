#include "cube/EditorText.h"

#include "cube/Notation.h"

namespace murvo {

std::string_view LastToken(std::string_view text) {
    const std::string_view t = TrimmedText(text);
    const size_t space = t.rfind(' ');
    return space == std::string_view::npos ? t : t.substr(space + 1);
}

std::string_view TextHead(std::string_view text) {
    const std::string_view t = TrimmedText(text);
    const size_t space = t.rfind(' ');
    return space == std::string_view::npos ? std::string_view{} : t.substr(0, space + 1);
}

std::string TextAfterPress(std::string_view text, std::string_view move) {
    const std::string m(move);
    if (text.empty()) return m + " ";
    const std::string head(TextHead(text)), last(LastToken(text));
    if (last == move) return head + last.substr(0, last.find('\'')) + "2 ";
    return head + last + " " + m + " ";
}

std::string InverseToken(std::string_view token) {
    if (token.find('2') != std::string_view::npos) return std::string(token);
    if (token.find('\'') != std::string_view::npos)
        return std::string(token.substr(0, token.size() - 1));
    return std::string(token) + "'";
}

std::optional<UndoStep> UndoOf(std::string_view text) {
    if (text.empty()) return std::nullopt;
    return UndoStep{InverseToken(LastToken(text)), std::string(TextHead(text))};
}

}  // namespace murvo
