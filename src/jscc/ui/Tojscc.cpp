// The JSCC report dialog (TForm5).
#include "jscc/ui/Tojscc.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/Widgets.h"
#include "storage/SafeFile.h"

namespace murvo {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

constexpr int kWidth = 428;
constexpr int kHeight = 215;

}  // namespace

TForm5::TForm5(const JsccReport& report, DialogPort& dialogs, std::function<std::string()> saveDir,
               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      base_(report),
      dialogs_(dialogs),
      saveDir_(std::move(saveDir)) {
    setObjectName("Form5");
    setWindowTitle(Q(report.Caption));
    setFont(TahomaPx(11));
    setFixedSize(kWidth, kHeight);

    const struct {
        const char* label;
        const std::string* text;
        int width;
        bool inputMethod;  // names and comments are typed in Japanese; times and moves are not
    } boxes[4] = {
        {"氏名（ハンドルネーム）", &report.Name, 121, true},
        {nullptr, &report.Result, 121, false},
        {nullptr, &report.Details, 400, false},
        {"コメント", &report.Comment, 400, true},
    };
    const QString labelTexts[4] = {Q(boxes[0].label), Q(report.ResultLabel), Q(report.DetailLabel),
                                   Q(boxes[3].label)};
    for (int i = 0; i < 4; ++i) {
        const int top = 8 + i * 40;
        labels_[i] = MakeLabel(this, QStringLiteral("LabeledEdit%1Label").arg(i + 1), labelTexts[i],
                               QRect(12, top, 400, 14));
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("LabeledEdit%1").arg(i + 1));
        e->setGeometry(12, top + 15, boxes[i].width, 21);
        e->setText(Q(*boxes[i].text));
        e->setAttribute(Qt::WA_InputMethodEnabled, boxes[i].inputMethod);
        if (!boxes[i].inputMethod) e->setInputMethodHints(Qt::ImhPreferLatin);
        labels_[i]->setBuddy(e);
        edits_[i] = e;
    }

    auto* save = new QPushButton("保存", this);
    save->setObjectName("Button1");
    save->setGeometry(kWidth - 170, kHeight - 33, 75, 25);
    save->setAutoDefault(false);
    auto* close = new QPushButton("閉じる", this);
    close->setObjectName("Button2");
    close->setGeometry(kWidth - 87, kHeight - 33, 75, 25);
    close->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(close, &QPushButton::clicked, this, &TForm5::Button2Click);

    // The comment first, then name, result, details and the two buttons.
    setTabOrder(edits_[3], edits_[0]);
    setTabOrder(edits_[0], edits_[1]);
    setTabOrder(edits_[1], edits_[2]);
    setTabOrder(edits_[2], save);
    setTabOrder(save, close);
    edits_[3]->setFocus();
}

JsccReport TForm5::Current() const {
    JsccReport r = base_;
    r.Name = edits_[0]->text().toStdString();
    r.Result = edits_[1]->text().toStdString();
    r.Details = edits_[2]->text().toStdString();
    r.Comment = edits_[3]->text().toStdString();
    return r;
}

void TForm5::Button1Click() {
    const std::optional<std::string> path =
        dialogs_.SaveFile(ReportDialogSpec(saveDir_ ? saveDir_() : std::string()));
    if (!path || path->empty()) return;
    const FileResult written = WriteFileAtomically(*path, ReportFileBytes(Current()));
    if (!written) dialogs_.ShowMessage(written.Message());
}

void TForm5::Button2Click() { reject(); }

}  // namespace murvo
