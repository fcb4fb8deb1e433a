/*
 * Maps a unit index to its title from a fixed table holding unit_count entries.
 */
#include "app_state.h"

#include <array>

const QString& unit_title(int unit_index)
{
    static const std::array<QString, unit_count> titles = {
        QStringLiteral("かけ算"),
        QStringLiteral("かけ算のひっ算"),
        QStringLiteral("わり算"),
        QStringLiteral("大きな数"),
        QStringLiteral("あまりのあるわり算"),
        QStringLiteral("大きな数のわり算"),
        QStringLiteral("小数のたし算ひき算"),
        QStringLiteral("２けたのかけ算"),
    };
    static const QString none;
    // An index out of range gets a static empty string, so the reference returned always stays
    // valid.
    return unit_index >= 0 && unit_index < unit_count ? titles[static_cast<std::size_t>(unit_index)] : none;
}
