// cuiPrintProgress: the window shown while printing, with the message and the cancel button
// placed from the message's size.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace klr {

class cuiPrintProgress : public QDialog {
    Q_OBJECT
public:
    cuiPrintProgress(QWidget* parent, const QString& caption, const QString& message, const QString& button,
                     std::function<void()> cancel);
    void CentreOn(QWidget* window);
    QLabel* Message() const { return message_; }
    QPushButton* Button() const { return button_; }

protected:
    // Escape presses the button; closing from outside does nothing.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* message_;
    QPushButton* button_;
    std::function<void()> cancel_;
};

}  // namespace klr
