namespace headless {}
