#include "long_division_model.h"
#include "model_support.h"

#include <QTest>

class TestLongDivisionModel : public QObject {
    Q_OBJECT
};

QTEST_APPLESS_MAIN(TestLongDivisionModel)
#include "test_long_division_model.moc"
