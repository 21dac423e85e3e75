#pragma once

#include <QWidget>

// The "Name or Number Options" page: generation, text import, the editable entries grid and
// Clear. Its view of the entries opens while the page is shown and closes when it is hidden.
class NamePage : public QWidget
{
    Q_OBJECT
public:
    explicit NamePage(QWidget *parent = nullptr);

    // True while the entries grid holds an edit or insert that is not posted.
    bool HasPendingChanges() const;
    // Posts it; on a refusal the store's message has been shown and false comes back.
    bool PostPending();
};
