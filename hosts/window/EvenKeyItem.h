#pragma once
// A key's place in a grid, one size with the grid's other keys of its star
// size. A grid shares its room among star rows and columns to the pixel, so
// keys of equal stars come out a pixel apart, and the style draws a key's face
// afresh for every size it meets: a page of keys in a dozen sizes paints its
// first frame slower than one in two. The item gives its key the size of the
// least of those cells, the pixels over going into the gap beside it; a key
// spanning cells ends where the key in its last cell ends. Knows nothing of
// what the key is or does.

#include <QGridLayout>
#include <QWidgetItem>

#include <memory>
#include <vector>

namespace bexaro::hosts::window {

class EvenKeyItem final : public QWidgetItem {
public:
    // The grid's keys placed through these items, which the items share.
    struct Keys;
    static std::shared_ptr<Keys> NewKeys();

    // Puts key into grid at the cell given, as QGridLayout::addWidget does.
    static void Add(QGridLayout& grid, const std::shared_ptr<Keys>& keys, QWidget& key, int row, int column,
                    int rowSpan, int columnSpan, Qt::Alignment alignment);

    ~EvenKeyItem() override;
    EvenKeyItem(const EvenKeyItem&) = delete;
    EvenKeyItem& operator=(const EvenKeyItem&) = delete;

    void setGeometry(const QRect& rect) override;

private:
    EvenKeyItem(QWidget& key, QGridLayout& grid, std::shared_ptr<Keys> keys, int row, int column, int rowSpan,
                int columnSpan);

    QGridLayout& grid_;
    std::shared_ptr<Keys> keys_;
    int row_, column_, rowSpan_, columnSpan_;
};

}  // namespace bexaro::hosts::window
