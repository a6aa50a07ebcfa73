// The progress window of a clone read or write: a small tool window without close, minimise
// or maximise buttons, centred on the main window, showing 32 cells filled as frames arrive
// and, under them, the time left.
#pragma once

#include <QDialog>
#include <QFrame>

class QLabel;

namespace klr {

class cuiProgressStrip : public QFrame {
    Q_OBJECT
public:
    static constexpr int kCells = 32;
    static constexpr int kAreaWidth = 256;
    static constexpr int kAreaHeight = 16;

    explicit cuiProgressStrip(QWidget* parent);
    void SetFilled(int cells);
    int Filled() const { return filled_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int filled_ = 0;
};

class cuiCloneProgress : public QDialog {
    Q_OBJECT
public:
    explicit cuiCloneProgress(QWidget* mainWindow);
    cuiProgressStrip& Strip() { return *strip_; }
    // The line under the cells ("Time left: 0:42").
    void SetTimeLeft(const QString& text);
    QString TimeLeft() const;
    // Shown centred on the main window.
    void Open();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}

private:
    QWidget* main_;
    cuiProgressStrip* strip_;
    QLabel* timeLeft_;
};

}  // namespace klr
