#pragma once

#include <QEvent>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTextStream>
#include <QWidget>

#include <algorithm>

// Counts, while on, the window's paint passes (one per update request that
// reaches a top-level widget) and the paint events of each widget, named by
// its object name or else its class, so a transfer's figures can say what
// paints how often a page.
class PaintCounts : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_on || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::UpdateRequest && widget->isWindow())
            ++m_passes;
        else if (event->type() == QEvent::Paint)
            ++m_paints[name(*widget)];
        return false;
    }

    void start() { m_on = true; }
    void stop() { m_on = false; }

    void print(QTextStream& out, const QString& transfer, int pages) const {
        out << QString("%1: %2 paint passes a page; paints a page:")
                   .arg(transfer)
                   .arg(double(m_passes) / pages, 0, 'f', 2);
        QList<QPair<int, QString>> byCount;
        for (auto it = m_paints.begin(); it != m_paints.end(); ++it)
            byCount.append({it.value(), it.key()});
        std::sort(byCount.rbegin(), byCount.rend());
        for (const auto& [count, widget] : byCount)
            out << QString(" %1 %2").arg(widget).arg(double(count) / pages, 0, 'f', 2);
        out << '\n';
    }

private:
    static QString name(const QWidget& widget) {
        const QString own = widget.objectName();
        if (!own.isEmpty())
            return own;
        const QWidget* parent = widget.parentWidget();
        const QString within = parent && !parent->objectName().isEmpty()
                                   ? QStringLiteral(" in ") + parent->objectName()
                                   : QString();
        return QString::fromLatin1(widget.metaObject()->className()) + within;
    }

    bool m_on = false;
    qint64 m_passes = 0;
    QMap<QString, int> m_paints;
};
