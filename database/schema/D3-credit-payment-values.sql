-- @postgres
-- The credit union's payments (QD080DT) as the payment screen (QDI060) and the pay run write them:
-- deducted from pay or not, 'Y' or 'N'; the count, amount and interest never below zero (the screen
-- takes numbers without sign, the run its instalment and no interest). Each may stay empty. The
-- rows already kept are left as they are (NOT VALID).
ALTER TABLE QD080DT ADD CONSTRAINT CK_QD080DT_KFCC_PAY_DEDU_YN CHECK (KFCC_PAY_DEDU_YN IN ('Y', 'N')) NOT VALID;
-- @postgres
ALTER TABLE QD080DT ADD CONSTRAINT CK_QD080DT_KFCC_PAYM_CNT CHECK (KFCC_PAYM_CNT >= 0) NOT VALID;
-- @postgres
ALTER TABLE QD080DT ADD CONSTRAINT CK_QD080DT_KFCC_PAYM_AMT CHECK (KFCC_PAYM_AMT >= 0) NOT VALID;
-- @postgres
ALTER TABLE QD080DT ADD CONSTRAINT CK_QD080DT_KFCC_I_AMT CHECK (KFCC_I_AMT >= 0) NOT VALID;
