#pragma once

// What the file dialogs of export and import show (the bar form of the ports).
namespace murvo {

inline constexpr const char* kExportTitle = "ソルブのエクスポート";
inline constexpr const char* kExportFilter =
    "csTimer のバックアップ (*.txt)|*.txt|csTimer の CSV (*.csv)|*.csv";
inline constexpr const char* kExportDefaultExt = "txt";

inline constexpr const char* kImportTitle = "ソルブのインポート";
inline constexpr const char* kImportFilter =
    "タイマーの記録 (*.txt;*.json;*.csv)|*.txt;*.json;*.csv|すべてのファイル (*.*)|*.*";

inline constexpr const char* kRestoreCaption = "バックアップから復元";

}  // namespace murvo
