// Message boxes and the fatal-fault path, behind an interface so the GUI, the CLI and the tests
// can each answer them their own way.
#pragma once

#include <string>

namespace klr {

enum class MsgIcon { None, Information, Warning, Error, Question };
// YesNoDefaultNo: for a question whose Yes cannot be undone; Enter and Escape answer No.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class UiServices {
public:
    virtual ~UiServices() = default;
    virtual MsgAnswer MessageBox(const std::string& title, const std::string& text, MsgIcon icon,
                                 MsgButtons buttons) = 0;
    // Shows the box of an internal fault; the caller ends the process afterwards.
    virtual void ShowFatal(const std::string& title, const std::string& text) = 0;
};

// Prints boxes on stderr and answers every question with a fixed answer (the CLI's --answer).
class StderrUiServices : public UiServices {
public:
    explicit StderrUiServices(bool answerOk = true) : answerOk_(answerOk) {}
    void SetAnswerOk(bool ok) { answerOk_ = ok; }
    MsgAnswer MessageBox(const std::string& title, const std::string& text, MsgIcon icon,
                         MsgButtons buttons) override;
    void ShowFatal(const std::string& title, const std::string& text) override;

private:
    bool answerOk_;
};

// The services in force; a StderrUiServices until a program installs its own.
UiServices& Ui();
void SetUi(UiServices* services);
// The calling thread's own services, ahead of the program's; null gives those back.
void SetUiForThread(UiServices* services);

// Internal fault: a box titled with the executable's file name, error icon, then exit status 3.
[[noreturn]] void Fatal(const std::string& text);

}  // namespace klr
