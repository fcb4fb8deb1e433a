#include "large_numbers_model.h"
#include "model_support.h"

#include <QTest>

class TestLargeNumbersModel : public QObject {
    Q_OBJECT
};

QTEST_APPLESS_MAIN(TestLargeNumbersModel)
#include "test_large_numbers_model.moc"
