#include "division_model.h"
#include "model_support.h"

#include <QTest>

class TestDivisionModel : public QObject {
    Q_OBJECT
};

QTEST_APPLESS_MAIN(TestDivisionModel)
#include "test_division_model.moc"
