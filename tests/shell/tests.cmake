harokazu_test(test_settings shell/test_settings.cpp)
harokazu_test(test_app shell/test_app.cpp)
harokazu_test(test_frmhyosi shell/test_frmhyosi.cpp)
