harokazu_test(test_look ui/test_look.cpp)
harokazu_test(test_virtual_clock ui/test_virtual_clock.cpp)
harokazu_test(test_production_services ui/test_production_services.cpp)
harokazu_test(test_sound_player ui/test_sound_player.cpp)
