#pragma once
// The strip of page thumbnails beside the print preview, each captioned with its page
// number; choosing one asks for that page, and the page shown is kept chosen.

#include <QListWidget>

namespace sq {

class RichTextPages;

class PageThumbnails final : public QListWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageThumbnails)

public:
    static constexpr int ThumbnailWidth = 72;

    explicit PageThumbnails(QWidget* parent = nullptr);

    // Draws one thumbnail per page.
    void fill(const RichTextPages& pages);
    // Marks the page the preview shows.
    void followPage(int page);

signals:
    void pageChosen(int page);
};

} // namespace sq
