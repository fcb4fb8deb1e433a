#include "decimals_model.h"
#include "model_support.h"

#include <QTest>

class TestDecimalsModel : public QObject {
    Q_OBJECT
};

QTEST_APPLESS_MAIN(TestDecimalsModel)
#include "test_decimals_model.moc"
