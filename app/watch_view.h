#pragma once

#include <QFrame>

class QLabel;

// The watch-only screen's large view, to be read across the room: the telescope's mode in the
// state label's colours, where it points, and how old that is.
class ZEB_watch : public QFrame
{
    Q_OBJECT

public:
    explicit ZEB_watch(QWidget *parent = nullptr);

    void show_mode(const QString &word, const QPalette &colours);
    // The position field's texts (lead: "A … Z … · LST …", age, red when alarm) and the
    // reported J2000 place.
    void show_position(
        const QString &lead, const QString &age, bool alarm, const QString &ra, const QString &dec);
    void retranslate();

private:
    QLabel *mode_lab;
    QLabel *lead_lab;
    QLabel *place_lab;
    QLabel *age_lab;
    QString ra_text;
    QString dec_text;
};
