#pragma once
// The program's hints: every tool tip passes through PrepareHint, which shortens very long
// texts, sets the hint's maximum width and chooses between the ordinary hint window (Tahoma)
// and the grid hint window (Courier New) for columns of aligned sequences.

#include <QObject>
#include <QPoint>
#include <QString>

class QWidget;

namespace sq {

enum class HintWindowKind
{
    Plain,
    GridCell
};

struct HintInfo
{
    QString text;
    int maxWidth = 0;
    HintWindowKind kind = HintWindowKind::Plain;
    bool allowed = true;
};

inline constexpr int MaxHintLength = 3000;
inline constexpr int HintHideTimeout = 120000;

// Prepares the hint of a widget shown at a position inside it, for a screen of that width.
[[nodiscard]] HintInfo PrepareHint(const QString& text, QWidget* widget, QPoint position, int screenWidth);

// The application-wide hint handler, installed by the main window.
class HintFilter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HintFilter)

public:
    explicit HintFilter(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace sq
