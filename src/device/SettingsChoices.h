#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

// The six choice rows of the settings table. Each behaves like a drop-down
// list: its value is the item index, and an index past the last item leaves
// it without a selection (-1). The window's combo boxes follow this object.
class SettingsChoices : public QObject {
    Q_OBJECT
public:
    enum Choice { Din1Type, Din2Type, ArmAfterPowerOn, RelayAuthorization, NotifyOn, NotifyOff };
    static constexpr int Count = 6;

    explicit SettingsChoices(QObject* parent = nullptr);

    static QString comboName(Choice c);
    static int tableRow(Choice c);
    static QStringList items(Choice c);

    int index(Choice c) const { return m_index[c]; }
    void setIndex(Choice c, int index);
    QString text(Choice c) const;
    bool isVisible(Choice c) const { return m_visible[c]; }
    void show(Choice c);

signals:
    void indexChanged(SettingsChoices::Choice c, int index);
    void shown(SettingsChoices::Choice c);

private:
    std::array<int, Count> m_index{-1, -1, -1, -1, -1, -1};
    std::array<bool, Count> m_visible{};
};
