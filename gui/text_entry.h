// cuiFText: the text-entry dialog for radio display texts. A one-line text field, a preview
// strip drawn as the radio draws it (user characters included) and the character table; it
// commits at most once, also when it loses the activation, and never after Escape or Cancel.
#pragma once

#include <QFrame>
#include <string>

#include "sheets/cell_capsule.h"
#include "sheets/cell_handler.h"

class QLineEdit;
class QPushButton;

namespace klr {

class cmcEeprom;
class cmcGTex;
class cuiSheetView;

class cuiFText : public QFrame {
    Q_OBJECT
public:
    // Where the radio keeps its 16 user-defined characters (22 bytes each).
    static constexpr int kUserCharBase = 0x00E0;
    static constexpr int kMaxText = 64;

    cuiFText(QWidget* window, const cmcCellCapsule& request, cmcGTex& texts, const std::string& text,
             bool wholeSelected, CellHandler* handler, const cmcEeprom& image, int settingLength = 12);
    ~cuiFText() override;

    // Opens under the edited cell; deletes itself when it closes.
    static cuiFText* Open(QWidget* window, const cmcCellCapsule& request, cmcGTex& texts,
                          const std::string& text, bool wholeSelected, CellHandler* handler,
                          const cmcEeprom& image);

    QLineEdit* Field() const { return field_; }
    QWidget* PreviewStrip() const { return preview_; }
    cuiSheetView& Table() { return *table_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    bool Done() const { return done_; }
    bool Cancelled() const { return cancelled_; }

    // The answer: at most once.
    void Commit();
    void Cancel();
    // Inserts character code at the field's caret, replacing its selection.
    void InsertCode(int code);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TableHandler;

    cmcCellCapsule request_;
    CellHandler* handler_;
    const cmcEeprom& image_;
    int settingLength_;
    QLineEdit* field_;
    QWidget* preview_;
    cuiSheetView* table_;
    QPushButton* ok_;
    QPushButton* cancel_;
    std::unique_ptr<CellHandler> tableHandler_;
    bool done_ = false;
    bool cancelled_ = false;
};

}  // namespace klr
