#include "app/HelpWindow.h"

#include <QScrollBar>
#include <QTextBrowser>

#include "platform/Widgets.h"

namespace murvo {

QString HelpHtml() {
    return QStringLiteral(R"(<html><body>
<h2><a name="contents"></a>Murvo ヘルプ 目次</h2>
<ol>
<li><a href="#start">起動と画面</a></li>
<li><a href="#timer">タイムの計測</a></li>
<li><a href="#scramble">スクランブル</a></li>
<li><a href="#records">記録と統計</a></li>
<li><a href="#files">設定と記録のファイル</a></li>
<li><a href="#keys">ショートカットキー</a></li>
</ol>
<h3><a name="start"></a>1. 起動と画面</h3>
<p>起動すると「準備中」の画面が約1秒表示され、前回の記録が読み込まれます。
上段はタイム表示とスタックランプ、計測ボタン。中段は 3x3x3・2x2x2・4x4x4・5x5x5・JSCC・Fewest の6ページ、
下段のステータスバーにはヒント、擬似スタックタイマーの状態、ユーザー名、JSCC計測中の表示が出ます。
プログラムは同時に1つしか起動できません。</p>
<h3><a name="timer"></a>2. タイムの計測</h3>
<p>左右の Shift キー（設定によっては左右の Ctrl キー）を両方1秒押し続けるとランプが点き、
離すと計測が始まります。スペースキーでストップし、もう一度スペースキーで記録します。
インスペクションボタンで観察時間（標準15秒）のカウントダウンができます。
+2 はペナルティ（最大3回）、キャンセルは計測したタイムを捨てます。</p>
<h3><a name="scramble"></a>3. スクランブル</h3>
<p>「スクランブル」ボタン（Ctrl+S）で各キューブのスクランブルを自動生成し、展開図に色で表示します。
展開図の右の回転記号ボタンで手作業のスクランブルを作れます。Undo で最後の一手を戻し、Clear で消去します。</p>
<h3><a name="records"></a>4. 記録と統計</h3>
<p>記録すると直近データ（Average of X：最速と最遅を除いた平均、最速、最遅）、
ローリング・アベレージ（これまでの最良の Average of X）、完成数、全体平均が更新されます。
目標タイムを切るとお知らせします。リセット（Shift+Del）は表示中のページを、
オールクリア（Ctrl+Del）はすべてのページを消去します。</p>
<h3><a name="files"></a>5. 設定と記録のファイル</h3>
<p>設定は実行ファイルと同じフォルダの murvo.ini、記録は murvo.adf に保存されます。
記録は終了時（ファイルメニューの「終了」またはウィンドウを閉じたとき）に書き込まれます。
書き込めない場合はメッセージが表示され、ウィンドウは閉じません。</p>
<h3><a name="keys"></a>6. ショートカットキー</h3>
<table border="1" cellpadding="2">
<tr><td>Ctrl+G</td><td>スタート／ストップ</td></tr>
<tr><td>Ctrl+I</td><td>インスペクション</td></tr>
<tr><td>Ctrl+R</td><td>記録する</td></tr>
<tr><td>Ctrl+C</td><td>キャンセル</td></tr>
<tr><td>Ctrl+S</td><td>スクランブル</td></tr>
<tr><td>Shift+Del</td><td>リセット</td></tr>
<tr><td>Ctrl+Del</td><td>オールクリア</td></tr>
<tr><td>F1</td><td>このヘルプ</td></tr>
</table>
<p><a href="#contents">目次へ戻る</a></p>
</body></html>)");
}

QTextBrowser* ShowHelp(QWidget* owner) {
    auto* browser = owner->findChild<QTextBrowser*>("HelpBrowser");
    if (!browser) {
        browser = new QTextBrowser(owner);
        browser->setObjectName("HelpBrowser");
        browser->setWindowFlag(Qt::Window);
        browser->setWindowTitle("Murvoヘルプ");
        browser->setFont(TahomaPx(13));
        browser->setOpenLinks(true);
        browser->resize(520, 560);
        browser->setHtml(HelpHtml());
    }
    // The contents stand at the top of the page.
    browser->verticalScrollBar()->setValue(0);
    browser->show();
    browser->raise();
    return browser;
}

}  // namespace murvo
