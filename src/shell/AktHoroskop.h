#pragma once
// What the main window needs of the current horoscope Horoskop_akt: its id, kind, name, loading
// a stored chart by id, and its creation at start-up.
//
// The shell reaches the current horoscope only through this interface, so that the main window
// does not depend on the horoscope object's other members. Until the horoscope object is
// installed with Set_Akt_Horoskop, a small stand-in serves: it keeps the three fields and loads
// them from table Person.
#include <QString>

namespace morvalen::shell {

class AktHoroskop {
public:
    virtual ~AktHoroskop() = default;
    // 0: not stored (new chart, or a load that found nothing); -1 after a cancelled dialog.
    virtual long id() const = 0;
    virtual void id(long value) = 0;
    virtual long Typ_ID() const = 0;
    virtual void Typ_ID(long value) = 0;
    virtual QString Name() const = 0;
    // Loads the stored chart; afterwards id() is 0 when there is no such chart.
    virtual void Load_Horoskop(long id) = 0;
    // A fresh, empty horoscope (start-up step "Create Objects").
    virtual void Create() = 0;
};

// The current horoscope.
AktHoroskop& Akt_Horoskop();
// Installs the horoscope object's adapter (not owned); nullptr goes back to the stand-in.
void Set_Akt_Horoskop(AktHoroskop* horoskop);

// The stand-in: the fields in memory, loaded from table Person of DB_Horoskop.
class AktHoroskopPlatzhalter : public AktHoroskop {
public:
    long id() const override { return id_; }
    void id(long value) override { id_ = value; }
    long Typ_ID() const override { return typ_; }
    void Typ_ID(long value) override { typ_ = value; }
    QString Name() const override { return name_; }
    void Name(const QString& value) { name_ = value; }
    void Load_Horoskop(long id) override;
    void Create() override;

private:
    long id_ = 0;
    long typ_ = 0;
    QString name_;
};

}  // namespace morvalen::shell
