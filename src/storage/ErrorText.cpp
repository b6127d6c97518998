#include "storage/ErrorText.h"

#include <cerrno>
#include <cstring>

namespace murvo {
namespace {

const char* Sentence(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT:
            return "ディスクの空きが足りません。";
        case EACCES:
        case EPERM:
            return "このファイルまたはフォルダーを使う権限がありません。";
        case EROFS:
            return "読み取り専用の場所にあるため、書き込めません。";
        case EFBIG:
            return "ファイルが大きすぎます。";
        case EIO:
            return "ディスクの読み書きでエラーが起きました。";
        case EISDIR:
            return "ファイルではなくフォルダーです。";
        case ENOENT:
            return "ファイルまたはフォルダーが見つかりません。";
        case ENOTDIR:
            return "途中の名前がフォルダーではありません。";
        case EEXIST:
            return "同じ名前のファイルがすでにあります。";
        case ELOOP:
            return "シンボリックリンクは使えません。";
        case ENAMETOOLONG:
            return "名前が長すぎます。";
        case EMFILE:
        case ENFILE:
            return "開いているファイルが多すぎます。";
        case EBUSY:
        case ETXTBSY:
            return "ほかのプログラムが使用中です。";
        default:
            return "システムのエラーです。";
    }
}

}  // namespace

std::string ErrorText(int err) {
    return std::string(Sentence(err)) + "（詳細: " + std::strerror(err) + "）";
}

std::string NotRegularFileText() { return "通常のファイルではありません。"; }

}  // namespace murvo
