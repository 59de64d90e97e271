#pragma once
// A drop-down list whose closed box shows an entry too long for it cut after its last letter that
// fits, ending in "…" (the rule of platform/Auslassung), so that what is left of a chart's name is
// never read as the whole name. The entries keep their whole text; the open list shows it.
#include <QComboBox>

namespace morvalen::platform {

class Gekuerzte_Liste : public QComboBox {
    Q_OBJECT
public:
    explicit Gekuerzte_Liste(QWidget* parent = nullptr);

    // The text the closed box shows for the entry it shows.
    QString Angezeigter_Text() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace morvalen::platform
