# The configuration and key assignment dialogs (library quorvane_options_keys_ui).
