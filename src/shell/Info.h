#pragma once
// The about box: product name, tagline in the current language, a frame with the product's own
// lines, and "OK".
#include <QDialog>

class QLabel;

namespace morvalen::shell {

class Info : public QDialog {
    Q_OBJECT
public:
    explicit Info(QWidget* parent = nullptr);
    Q_INVOKABLE void Init_Language();

private:
    QLabel* tagline_;
};

}  // namespace morvalen::shell
