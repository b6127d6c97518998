// The settings dialog (TForm2).
#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "model/Ports.h"
#include "setup/SetupRules.h"
#include "storage/SettingsFile.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QSpinBox;

namespace murvo {

// The settings dialog: loads the settings file when created, writes it on a
// confirmed OK and tells its caller which pages lose their records. Cancel
// and the title bar write nothing.
class TForm2 : public QDialog {
    Q_OBJECT

  public:
    // counted: the X each cube page counts with now; a change is judged
    // against it. exePath names the executable beside which the files lie.
    // clearRecords clears and writes the pages whose X an OK changes, before
    // the settings file takes the new X. Relative sound files resolve
    // against soundDir (the executable's folder when empty).
    TForm2(const AppPorts& ports, const std::string& exePath, const AverageCounts& counted,
           ClearRecords clearRecords = {}, QWidget* parent = nullptr, std::string soundDir = {});
    ~TForm2() override;

    // Set by an OK that was confirmed and written: the page's X changed.
    bool AverageCountChanged(PuzzleKind kind) const;
    // Those pages in the order 3x3x3, 2x2x2, 4x4x4, 5x5x5.
    const std::vector<PuzzleKind>& PagesToClear() const { return pagesToClear_; }

  public slots:
    void Button1Click();  // OK
    void Button2Click();  // Cancel
    void BitBtn3Click();  // the data folder
    void PanTMouseUp(QFrame* square);
    void LabeledEdit2Change();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct CubeTab {
        QSpinBox* scramble = nullptr;
        // Random-move or random-state scrambles; 3x3x3 and 2x2x2 tabs only.
        QComboBox* scrambleKind = nullptr;
        QSpinBox* record = nullptr;
        QLineEdit* target = nullptr;
        std::array<QFrame*, 6> squares{};  // colour indices 1..6: T W S E N B
    };

    // SetupLayout.cpp
    void BuildControls();
    QWidget* BuildCubeTab(PuzzleKind kind);
    QLineEdit* AddSoundRow(QWidget* parent, int row, const QString& editName,
                           const QString& caption, const QString& pickName,
                           const QString& testName);

    void FormCreate();
    void ListStackmatInputs(const std::string& chosen);
    Settings Gathered() const;
    void PickSound(QLineEdit* field);
    void TestSound(QLineEdit* field);
    std::string ExeDir() const;
    std::string SoundDir() const { return soundDir_.empty() ? ExeDir() : soundDir_; }

    AppPorts ports_;
    std::string exePath_;
    std::string soundDir_;
    AverageCounts counted_;
    Settings loaded_;
    std::vector<PuzzleKind> pagesToClear_;
    ClearRecords clearRecords_;
    uint32_t lastColour_ = 0;   // the colour chooser opens on the colour last chosen
    std::string lastSoundDir_;  // where the sound picker was last left

    QLineEdit* name_ = nullptr;
    QComboBox* stackKey_ = nullptr;
    QComboBox* stackmatInput_ = nullptr;  // "なし", then the audio inputs; their ids as data
    QCheckBox* english_ = nullptr;
    QLineEdit* saveDir_ = nullptr;
    QLineEdit* startSound_ = nullptr;
    QLineEdit* fanfare_ = nullptr;
    std::array<CubeTab, 4> cubes_{};  // in the order of kCubeKinds
    QCheckBox* autoScramble_ = nullptr;
    QSpinBox* inspection_ = nullptr;
    QLineEdit* inspectionSound_ = nullptr;
    QCheckBox* autoStart_ = nullptr;
    QCheckBox* countdown_ = nullptr;
    QGroupBox* countGroup_ = nullptr;
    QLineEdit* countSound_ = nullptr;
    QSpinBox* countRepeat_ = nullptr;
};

}  // namespace murvo
