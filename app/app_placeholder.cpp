// placeholder until the app sources land; remove when any other app .cpp exists
