#include "column_multiplication_model.h"
#include "model_support.h"

#include <QTest>

class TestColumnMultiplicationModel : public QObject {
    Q_OBJECT
};

QTEST_APPLESS_MAIN(TestColumnMultiplicationModel)
#include "test_column_multiplication_model.moc"
