#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
struct AppContext;

// "Post Results": who won one board of an active round, or the correction of a posted one. Keys:
// 1 White won, 0 Black won, = or 5 draw, Escape leaves; Enter alone posts nothing.
class Post : public QDialog {
    Q_OBJECT
public:
    enum class Outcome { WhiteWon, Draw, BlackWon };

    struct Game {
        QString section; // the section's title
        int board = 0;
        QString white; // last name + ", " + first name
        QString whiteRating;
        QString black;
        QString blackRating;
        std::optional<Outcome> posted; // the result on record, when correcting one
    };

    // post: records the outcome and gives back the list text of the posted game, or nothing
    // (after telling the operator) when it could not be written; the window then stays open.
    using Poster = std::function<std::optional<QString>(Outcome)>;

    Post(AppContext& ctx, const Game& game, Poster post, QWidget* parent);

    // The list text of the posted game, or "Cancel" when the window was left with "Exit".
    QString result() const { return result_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls(const Game& game);
    void choose(Outcome outcome);

    AppContext& ctx_;
    Poster post_;
    QString result_ = QStringLiteral("Cancel");
};
